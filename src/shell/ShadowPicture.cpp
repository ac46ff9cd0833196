/*
 * Paints a blurred rounded rectangle on the processor. `of` fixes the pitch and margin from the
 * blur, draws the shape as an 8-bit mask, blurs it as floats along rows and then along columns
 * with one set of `gaussian` weights, and multiplies the color in last, so the blur runs over a
 * single channel.
 */
#include "shell/ShadowPicture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmorra {

namespace {

// Beyond three standard deviations a Gaussian adds nothing one can see.
constexpr qreal reachInSigmas = 3;
// Pixels a quarter of a standard deviation apart, stretched with linear
// filtering, draw the blur without steps.
constexpr qreal pixelsPerSigma = 4;

// Weights centred on index `reach`; dividing by their sum keeps a flat area's value through the
// blur. A sigma of 4 pixels gives a reach of 12 and 25 weights. Sigma is a divisor here, so it
// must be above 0.
std::vector<float> gaussian(qreal sigmaInPixels)
{
    const int reach = int(std::ceil(reachInSigmas * sigmaInPixels));
    std::vector<float> weights(2 * reach + 1);
    float sum = 0;
    for (int i = -reach; i <= reach; ++i)
        sum += weights[i + reach] = float(std::exp(-0.5 * (i * i) / (sigmaInPixels * sigmaInPixels)));
    for (auto &w : weights)
        w /= sum;
    return weights;
}

// One pass of the separable blur, along rows (`step` 1) or columns (`step`
// the row length), over `count` lines of `length` values.
void blurLines(std::vector<float> &values, int length, int count, int step, int lineStep,
               const std::vector<float> &weights)
{
    const int reach = int(weights.size() / 2);
    // A copy of the line, since results overwrite `values` while later sums still need the old
    // neighbours.
    std::vector<float> line(length);
    for (int l = 0; l < count; ++l) {
        float *start = values.data() + l * lineStep;
        for (int i = 0; i < length; ++i)
            line[i] = start[i * step];
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            // `k` is cut at the line's ends, so what lies beyond them counts as 0.
            for (int k = std::max(-reach, -i); k <= std::min(reach, length - 1 - i); ++k)
                sum += weights[k + reach] * line[i + k];
            start[i * step] = sum;
        }
    }
}

} // namespace

ShadowPicture ShadowPicture::of(QSizeF size, qreal radius, qreal sigma, const QColor &color, qreal devicePixelRatio)
{
    ShadowPicture picture;
    if (size.isEmpty() || devicePixelRatio <= 0)
        return picture;
    sigma = std::max<qreal>(0, sigma);
    // With a ratio of 2 and a sigma of 8, the pitch is max(0.5, 2) = 2 points and the margin 24,
    // so a shape 100 points wide takes 148 / 2 = 74 pixels.
    picture.pitch = std::max(1 / devicePixelRatio, sigma / pixelsPerSigma);
    picture.margin = std::ceil(reachInSigmas * sigma);
    const int width = int(std::ceil((size.width() + 2 * picture.margin) / picture.pitch));
    const int height = int(std::ceil((size.height() + 2 * picture.margin) / picture.pitch));

    // The shape's coverage of each pixel, drawn with antialiasing.
    QImage shape(width, height, QImage::Format_Alpha8);
    shape.fill(0);
    {
        // This scope ends the painter before the mask's pixels are read.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(1 / picture.pitch, 1 / picture.pitch);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(picture.margin, picture.margin), size), radius, radius);
        painter.fillPath(path, Qt::black);
    }
    std::vector<float> alpha(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar *row = shape.constScanLine(y);
        for (int x = 0; x < width; ++x)
            alpha[size_t(y) * width + x] = row[x] / 255.f;
    }
    // Without a blur the mask stays sharp, and `gaussian` is not asked to divide by 0.
    if (sigma > 0) {
        const auto weights = gaussian(sigma / picture.pitch);
        blurLines(alpha, width, height, 1, width, weights);
        blurLines(alpha, height, width, width, 1, weights);
    }

    picture.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const float r = color.redF(), g = color.greenF(), b = color.blueF(), a = color.alphaF();
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The format is premultiplied, so each channel is scaled by the cover, which already
            // includes the color's alpha.
            const float cover = std::clamp(alpha[size_t(y) * width + x], 0.f, 1.f) * a;
            row[x] = qRgba(qRound(r * cover * 255), qRound(g * cover * 255), qRound(b * cover * 255),
                           qRound(cover * 255));
        }
    }
    return picture;
}

} // namespace velmorra
