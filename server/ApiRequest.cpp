/*
 * Looks up a request's headers by name and parses its body into a JSON object.
 */
#include "ApiRequest.h"

#include "core/JsonReader.h"

namespace velmorra::server {

QByteArray ApiRequest::header(const QByteArray &name) const
{
    // HTTP header names ignore case; the first match wins if one is repeated.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QJsonObject ApiRequest::jsonBody() const
{
    const auto value = parseJson(body);
    // Valid JSON that is not an object, such as `[1]`, is refused too.
    if (!value || !value->isObject())
        throw DecodeError(QStringLiteral("the body is not a JSON object"));
    return value->toObject();
}

} // namespace velmorra::server
