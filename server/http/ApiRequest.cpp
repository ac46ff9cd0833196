/*
 * Gives handlers decoded access to a request: header lookup, query values and the JSON body.
 */
#include "http/ApiRequest.h"

#include "core/JsonReader.h"

namespace velmorra::server {

namespace {

QString decoded(QByteArrayView encoded)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toByteArray()));
}

} // namespace

QByteArray ApiRequest::header(const QByteArray &name) const
{
    // When a field is repeated, the first one wins.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QMap<QString, QString> ApiRequest::parseQuery(QByteArrayView encoded)
{
    QMap<QString, QString> out;
    while (!encoded.isEmpty()) {
        const auto amp = encoded.indexOf('&');
        // Pairs are split before anything is decoded, so an escaped separator stays in its value:
        // "a=1%262&b=3" gives a "1&2" and b "3".
        const auto item = amp < 0 ? encoded : encoded.first(amp);
        encoded = amp < 0 ? QByteArrayView() : encoded.sliced(amp + 1);
        if (item.isEmpty())
            continue;
        const auto eq = item.indexOf('=');
        const auto key = decoded(eq < 0 ? item : item.first(eq));
        // A key without "=" is still recorded, with a null string as its value.
        if (!out.contains(key))
            out.insert(key, eq < 0 ? QString() : decoded(item.sliced(eq + 1)));
    }
    return out;
}

QJsonObject ApiRequest::jsonBody() const
{
    const auto value = parseJson(body);
    if (!value || !value->isObject())
        throw DecodeError(QStringLiteral("the body is not a JSON object"));
    return value->toObject();
}

} // namespace velmorra::server
