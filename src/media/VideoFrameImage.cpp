/*
 * Turns a video frame into a QImage by reading its mapped memory, and falls back to
 * QVideoFrame::toImage() when that gives no image. An upright frame is mapped and sorted by pixel
 * format: 4:2:0 layouts go through one YUV loop with a matrix built from the stream's colour space
 * and range, other formats that QImage knows are copied as they are. A null image is the sign,
 * passed up from the conversion, that the fallback is needed.
 */
#include "media/VideoFrameImage.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>

namespace velmorra {

namespace {

// Y'CbCr to R'G'B' in 16.16 fixed point: luma scale and offset, then the
// chroma weights of red (Cr), green (Cb, Cr) and blue (Cb).
struct YuvMatrix {
    int yScale, yOffset, chromaScale;
    int rv, gu, gv, bu;
};

// Builds the matrix once per frame. Limited range stretches luma 16..235 and chroma 16..240 to the
// full 0..255, so yScale is 255/219, or 76309 in fixed point; full range keeps both scales at
// 65536.
YuvMatrix matrixFor(const QVideoFrameFormat &format)
{
    // Kr and Kb of each standard; BT.601 where the stream says nothing.
    double kr = 0.299, kb = 0.114;
    switch (format.colorSpace()) {
    case QVideoFrameFormat::ColorSpace_BT709:
        kr = 0.2126, kb = 0.0722;
        break;
    case QVideoFrameFormat::ColorSpace_BT2020:
        kr = 0.2627, kb = 0.0593;
        break;
    default:
        break;
    }
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    const double yScale = full ? 1.0 : 255.0 / 219.0;
    const double cScale = full ? 1.0 : 255.0 / 224.0;
    const double kg = 1 - kr - kb;
    // int() cuts towards zero, so half a unit is added away from zero to round to the nearest.
    const auto fixed = [](double v) { return int(v * 65536 + (v < 0 ? -0.5 : 0.5)); };
    return {fixed(yScale),
            full ? 0 : 16,
            fixed(cScale),
            fixed(2 * (1 - kr)),
            fixed(2 * (1 - kb) * kb / kg),
            fixed(2 * (1 - kr) * kr / kg),
            fixed(2 * (1 - kb))};
}

inline int clampByte(int v) { return std::clamp(v, 0, 255); }

// Chroma is scaled back to whole numbers before it meets its weight, so each product, like yy, has
// 16 fraction bits and fits an int. Adding 32768 rounds to the nearest: limited-range white (235,
// 128, 128) gives 219 * 76309, which ends as 255. Clamping is needed because some YUV triples lie
// outside RGB.
inline QRgb toRgb(const YuvMatrix &m, int y, int u, int v)
{
    const int yy = (y - m.yOffset) * m.yScale;
    const int uu = int((qint64(u - 128) * m.chromaScale) >> 16);
    const int vv = int((qint64(v - 128) * m.chromaScale) >> 16);
    const int r = (yy + m.rv * vv + 32768) >> 16;
    const int g = (yy - m.gu * uu - m.gv * vv + 32768) >> 16;
    const int b = (yy + m.bu * uu + 32768) >> 16;
    return qRgb(clampByte(r), clampByte(g), clampByte(b));
}

// The chroma of pixel (x, y) lies at u[x/2 * step] and v[x/2 * step] of the
// row y/2 of each chroma plane.
QImage fromYuv(const QVideoFrame &frame, const uchar *u, const uchar *v, int chromaStride, int step)
{
    const int width = frame.width();
    const int height = frame.height();
    const auto m = matrixFor(frame.surfaceFormat());
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const uchar *luma = frame.bits(0) + y * frame.bytesPerLine(0);
        // Two rows and two columns share one chroma sample: with step 2, pixel (5, 3) reads chroma
        // row 1 at offset 4.
        const uchar *uRow = u + (y / 2) * chromaStride;
        const uchar *vRow = v + (y / 2) * chromaStride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = toRgb(m, luma[x], uRow[(x / 2) * step], vRow[(x / 2) * step]);
    }
    return image;
}

QImage convertMapped(const QVideoFrame &frame)
{
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
        return fromYuv(frame, frame.bits(1), frame.bits(2), frame.bytesPerLine(1), 1);
    case QVideoFrameFormat::Format_YV12:
        // YV12 stores V before U, so the planes change places.
        return fromYuv(frame, frame.bits(2), frame.bits(1), frame.bytesPerLine(1), 1);
    case QVideoFrameFormat::Format_NV12:
        // One plane holds U and V in turn: V starts a byte later and each sample lies two bytes
        // on. NV21 has them the other way round.
        return fromYuv(frame, frame.bits(1), frame.bits(1) + 1, frame.bytesPerLine(1), 2);
    case QVideoFrameFormat::Format_NV21:
        return fromYuv(frame, frame.bits(1) + 1, frame.bits(1), frame.bytesPerLine(1), 2);
    default:
        break;
    }
    const auto format = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
    if (format == QImage::Format_Invalid)
        return {};
    // The inner QImage only borrows the mapped memory; copy() gives it pixels that outlive the
    // unmap in videoFrameImage().
    return QImage(frame.bits(0), frame.width(), frame.height(), frame.bytesPerLine(0), format).copy();
}

} // namespace

QImage videoFrameImage(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return {};
    const auto format = frame.surfaceFormat();
    // A turned, mirrored or upside-down frame is left to Qt's own conversion.
    const bool upright = frame.rotationAngle() == QVideoFrame::Rotation0 && !frame.mirrored()
        && !format.isMirrored() && format.scanLineDirection() == QVideoFrameFormat::TopToBottom;
    QImage image;
    // map() is not const, so a second handle to the same frame is mapped.
    QVideoFrame mapped(frame);
    if (upright && mapped.map(QVideoFrame::ReadOnly)) {
        image = convertMapped(mapped);
        mapped.unmap();
    }
    return image.isNull() ? frame.toImage() : image;
}

} // namespace velmorra
