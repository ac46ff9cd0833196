/*
 * Reads JSON values strictly into Qt types and throws DecodeError at the first mismatch. A reader
 * holds one object: the plain getters fetch a key through required and then check its type, while
 * the optional ones ask has first and then call the plain getter, so a present value of the wrong
 * type still throws. The static conversions serve both the getters and the elements of lists.
 * Dates pass through the two ISO functions, which work in UTC.
 */
#include "core/JsonReader.h"

#include <QRegularExpression>

#include <cmath>

namespace velmorra {

std::optional<QDateTime> parseIsoDate(const QString &text)
{
    // The shape is checked before Qt parses, because Qt would also take a bare date, or a time
    // without a zone, which it reads as local time.
    static const QRegularExpression shape(QStringLiteral(
        R"(^\d{4}-\d{2}-\d{2}[Tt]\d{2}:\d{2}:\d{2}(\.\d+)?([Zz]|[+-]\d{2}:\d{2})$)"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    auto normalised = text;
    // The shape lets lowercase separators through; they are raised to the uppercase form before Qt
    // reads the text.
    normalised.replace(QLatin1Char('t'), QLatin1Char('T')).replace(QLatin1Char('z'), QLatin1Char('Z'));
    // Qt reads at most milliseconds; extra digits are dropped, not rounded.
    static const QRegularExpression fraction(QStringLiteral(R"(\.(\d{3})\d+)"));
    // "12:00:00.123456Z" becomes "12:00:00.123Z". The expression needs at least four digits, so a
    // shorter fraction stays as it is.
    normalised.replace(fraction, QStringLiteral(".\\1"));
    const auto parsed = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    // The shape counts digits but does not check ranges: "2024-13-01T00:00:00Z" matches it and is
    // refused here.
    if (!parsed.isValid())
        return std::nullopt;
    // The offset is folded into the time and not kept: 10:00:00+02:00 comes back as 08:00:00 UTC.
    return parsed.toUTC();
}

QString formatIsoDate(const QDateTime &dateTime)
{
    return dateTime.toUTC().toString(Qt::ISODateWithMs);
}

JsonReader::JsonReader(const QJsonValue &value)
{
    // Null, arrays and scalars are refused here, so the getters can rely on m_object coming from a
    // real object.
    if (!value.isObject())
        throw DecodeError(QStringLiteral("expected an object"));
    m_object = value.toObject();
}

bool JsonReader::has(const QString &key) const
{
    const auto v = m_object.value(key);
    // An absent key reads as undefined, a JSON null as null; both count as not there.
    return !v.isUndefined() && !v.isNull();
}

QJsonValue JsonReader::required(const QString &key) const
{
    const auto v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        throw DecodeError(QStringLiteral("missing ") + key);
    return v;
}

QString JsonReader::toString(const QJsonValue &v, const QString &what)
{
    if (!v.isString())
        throw DecodeError(what + QStringLiteral(": not a string"));
    return v.toString();
}

qint64 JsonReader::toInteger(const QJsonValue &v, const QString &what)
{
    if (!v.isDouble())
        throw DecodeError(what + QStringLiteral(": not a number"));
    // JSON has a single number type, so 3.0 is accepted as 3, while 3.5 differs from its floor and
    // is refused.
    const double d = v.toDouble();
    // From 2^53 on, a double no longer tells neighbouring integers apart:
    // 2^53 + 1 would read as 2^53.
    if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) >= 9007199254740992.0)
        throw DecodeError(what + QStringLiteral(": not an integer"));
    // Here d is whole and at most 2^53 - 1 in size, so the conversion is exact.
    return qint64(d);
}

QDateTime JsonReader::toDate(const QJsonValue &v, const QString &what)
{
    // A value that is not a string throws inside toString, with its own message, before any date
    // is parsed.
    const auto parsed = parseIsoDate(toString(v, what));
    if (!parsed)
        throw DecodeError(QStringLiteral("Date illisible : ") + v.toString());
    return *parsed;
}

QString JsonReader::string(const QString &key) const
{
    return toString(required(key), key);
}

std::optional<QString> JsonReader::optString(const QString &key) const
{
    return has(key) ? std::optional(string(key)) : std::nullopt;
}

bool JsonReader::boolean(const QString &key) const
{
    const auto v = required(key);
    if (!v.isBool())
        throw DecodeError(key + QStringLiteral(": not a boolean"));
    return v.toBool();
}

std::optional<bool> JsonReader::optBoolean(const QString &key) const
{
    return has(key) ? std::optional(boolean(key)) : std::nullopt;
}

qint64 JsonReader::integer(const QString &key) const
{
    return toInteger(required(key), key);
}

std::optional<qint64> JsonReader::optInteger(const QString &key) const
{
    return has(key) ? std::optional(integer(key)) : std::nullopt;
}

double JsonReader::number(const QString &key) const
{
    const auto v = required(key);
    if (!v.isDouble())
        throw DecodeError(key + QStringLiteral(": not a number"));
    return v.toDouble();
}

std::optional<double> JsonReader::optNumber(const QString &key) const
{
    return has(key) ? std::optional(number(key)) : std::nullopt;
}

QDateTime JsonReader::date(const QString &key) const
{
    return toDate(required(key), key);
}

std::optional<QDateTime> JsonReader::optDate(const QString &key) const
{
    return has(key) ? std::optional(date(key)) : std::nullopt;
}

QJsonObject JsonReader::object(const QString &key) const
{
    const auto v = required(key);
    if (!v.isObject())
        throw DecodeError(key + QStringLiteral(": not an object"));
    return v.toObject();
}

std::optional<QJsonObject> JsonReader::optObject(const QString &key) const
{
    return has(key) ? std::optional(object(key)) : std::nullopt;
}

QJsonArray JsonReader::array(const QString &key) const
{
    const auto v = required(key);
    if (!v.isArray())
        throw DecodeError(key + QStringLiteral(": not an array"));
    return v.toArray();
}

std::optional<QJsonArray> JsonReader::optArray(const QString &key) const
{
    return has(key) ? std::optional(array(key)) : std::nullopt;
}

QStringList JsonReader::stringList(const QString &key) const
{
    // An empty array gives an empty list; an absent or null one throws. A bad element is reported
    // under the key of the whole list.
    return list(key, [&](const QJsonValue &v) { return toString(v, key); });
}

} // namespace velmorra
