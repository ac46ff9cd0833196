/*
 * Converts a GIF record to and from JSON and hashes it over the fields equality compares. Both
 * addresses pass through strictUrl on the way in, so a decoded record holds no empty or invalid
 * URL.
 */
#include "wire/GifMedia.h"

#include "core/JsonReader.h"

#include <QHashFunctions>

namespace velmorra {

namespace {

// Strict mode matters because QUrl's default tolerant mode repairs some mistakes, such as a bare
// space, instead of reporting them.
QUrl strictUrl(const JsonReader &reader, const QString &key)
{
    const auto text = reader.string(key);
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        throw DecodeError(key + QStringLiteral(": not a URL"));
    return url;
}

} // namespace

QJsonObject GifMedia::toJson() const
{
    // Fully encoded, so that what is written reads back in strict mode.
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("url"), url.toString(QUrl::FullyEncoded)},
        {QStringLiteral("preview"), preview.toString(QUrl::FullyEncoded)},
        {QStringLiteral("width"), width},
        {QStringLiteral("height"), height},
        {QStringLiteral("title"), title},
    };
}

// A failed key throws before the return, so a partly filled record does not get out.
GifMedia GifMedia::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    GifMedia g;
    g.id = r.string(QStringLiteral("id"));
    g.url = strictUrl(r, QStringLiteral("url"));
    g.preview = strictUrl(r, QStringLiteral("preview"));
    g.width = r.number(QStringLiteral("width"));
    g.height = r.number(QStringLiteral("height"));
    g.title = r.string(QStringLiteral("title"));
    return g;
}

size_t qHash(const GifMedia &g, size_t seed)
{
    // qHash(double) hashes -0.0 and 0.0 alike, as equality wants.
    return qHashMulti(seed, g.id, g.url, g.preview, g.width, g.height, g.title);
}

} // namespace velmorra
