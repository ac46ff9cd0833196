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

// Whether the scans of a JPEG outnumber `bound`, counted as libjpeg finds
// them: from marker to marker over the segments' lengths, so that a
// thumbnail inside an APPn segment is not counted, and past the bytes it
// skips (entropy-coded data, stuffed 0xFF00, restart markers, fill bytes and
// anything else before the next marker) up to the end of the image.
bool scansOutnumber(QByteArrayView bytes, int bound)
{
    int scans = 0;
    qsizetype at = 2; // after the start of image
    while (true) {
        at = bytes.indexOf('\xFF', at);
        if (at < 0)
            return false;
        while (at < bytes.size() && bytes[at] == '\xFF')
            ++at;
        if (at >= bytes.size())
            return false;
        const auto marker = quint8(bytes[at++]);
        if (marker == 0xD9) // end of image
            return false;
        // Stuffing, restarts, TEM and SOI carry no segment.
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01)
            continue;
        if (at + 2 > bytes.size())
            return false;
        const auto length = quint8(bytes[at]) << 8 | quint8(bytes[at + 1]);
        if (marker == 0xDA && ++scans > bound)
            return true;
        at += length;
    }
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
    if (size.width() > MaxSide || size.height() > MaxSide)
        return Header::TooLarge;
    return scansOutnumber(bytes, MaxScans) ? Header::TooManyScans : Header::Fits;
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
