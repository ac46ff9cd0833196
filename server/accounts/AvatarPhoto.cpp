#include "accounts/AvatarPhoto.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>

namespace velmorra::server::AvatarPhoto {

namespace {

// Read as JPEG whatever the Content-Type says: the reader must not fall back
// on guessing another format from the bytes, which would take a GIF or a PNG.
void readAsJpeg(QImageReader &reader)
{
    reader.setFormat("jpeg");
    reader.setAutoDetectImageFormat(false);
}

} // namespace

Header check(const QByteArray &bytes)
{
    if (!bytes.startsWith("\xFF\xD8\xFF"))
        return Header::NotJpeg;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    readAsJpeg(reader);
    const auto size = reader.size();
    if (!size.isValid())
        return Header::NotJpeg;
    return size.width() > MaxSide || size.height() > MaxSide ? Header::TooLarge : Header::Fits;
}

std::optional<QByteArray> remade(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    readAsJpeg(reader);
    auto image = reader.read();
    if (image.isNull() || image.width() > MaxSide || image.height() > MaxSide)
        return std::nullopt;
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    // A new image over the same pixels carries none of the texts and the
    // colour space that the decoded one would write back.
    const QImage pixels(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    // The app's own quality: a second pass at it changes little.
    if (!pixels.save(&out, "JPEG", 82))
        return std::nullopt;
    return jpeg;
}

} // namespace velmorra::server::AvatarPhoto
