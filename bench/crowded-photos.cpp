// bench/crowded-photos DIR COUNT
//
// Writes the photos of bench/crowded-account.sh's people: DIR/<n>.jpg for n
// from 0 to COUNT - 1, each a picture of its own, 480 x 480 as the back end
// takes them, with the grain of a phone's camera and between 60 and 200 KiB,
// the same on every run. Prints each file's size in bytes.
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int Side = 480;
constexpr qsizetype Smallest = 60 * 1024;
constexpr qsizetype Largest = 200 * 1024;

QColor anyColour(QRandomGenerator &random)
{
    return QColor::fromHsv(random.bounded(360), 60 + random.bounded(160), 60 + random.bounded(180));
}

// Soft blobs of colour over a gradient: a blurred face or landscape.
QImage scene(QRandomGenerator &random)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, random.bounded(Side), Side);
    sky.setColorAt(0, anyColour(random));
    sky.setColorAt(1, anyColour(random));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    for (int blob = 8 + random.bounded(8); blob > 0; --blob) {
        const QPointF centre(random.bounded(Side), random.bounded(Side));
        const qreal radius = 30 + random.bounded(170);
        QRadialGradient glow(centre, radius);
        QColor colour = anyColour(random);
        glow.setColorAt(0, colour);
        colour.setAlpha(0);
        glow.setColorAt(1, colour);
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius, radius);
    }
    return image;
}

// Each channel moved by up to `amount` either way, as a camera's sensor does.
QImage grained(QImage image, int amount, quint32 seed)
{
    QRandomGenerator random(seed);
    for (int y = 0; y < Side; ++y) {
        auto *pixel = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < Side; ++x) {
            const auto moved = [&](int channel) {
                return qBound(0, channel + random.bounded(2 * amount + 1) - amount, 255);
            };
            pixel[x] = qRgb(moved(qRed(pixel[x])), moved(qGreen(pixel[x])), moved(qBlue(pixel[x])));
        }
    }
    return image;
}

QByteArray jpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        qFatal("crowded-photos: %s", qPrintable(writer.errorString()));
    return bytes;
}

// The photo of person `n`: the grain that brings it closest to a size drawn
// between the bounds.
QByteArray photo(quint32 n)
{
    QRandomGenerator random(n + 1);
    const QImage picture = scene(random);
    const qsizetype wanted = Smallest + 4096 + random.bounded(int(Largest - Smallest - 8192));
    const int quality = 88 + random.bounded(8);
    int low = 1;
    int high = 64;
    QByteArray best;
    while (low <= high) {
        const int amount = (low + high) / 2;
        QByteArray bytes = jpeg(grained(picture, amount, n), quality);
        const bool under = bytes.size() < wanted;
        if (best.isEmpty() || qAbs(bytes.size() - wanted) < qAbs(best.size() - wanted))
            best = std::move(bytes);
        if (under)
            low = amount + 1;
        else
            high = amount - 1;
    }
    if (best.size() < Smallest || best.size() > Largest)
        qFatal("crowded-photos: photo %u takes %lld bytes", n, qint64(best.size()));
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool counted = false;
    const int count = arguments.size() == 3 ? arguments.at(2).toInt(&counted) : 0;
    if (!counted || count < 1)
        qFatal("usage: crowded-photos DIR COUNT");
    for (int n = 0; n < count; ++n) {
        const QByteArray bytes = photo(quint32(n));
        QFile file(arguments.at(1) + QStringLiteral("/%1.jpg").arg(n));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("crowded-photos: %s", qPrintable(file.errorString()));
        std::printf("%lld\n", qint64(bytes.size()));
    }
    return 0;
}
