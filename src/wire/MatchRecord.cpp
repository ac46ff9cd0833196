/*
 * Converts a match record to and from JSON, with the date in one of two encodings chosen by the
 * caller. The encoding is not stored in the output, so the reader must pass the same one the
 * writer used.
 */
#include "wire/MatchRecord.h"

#include "core/JsonReader.h"
#include "wire/Decoding.h"

#include <cmath>

namespace velmorra {

namespace {

const QDateTime &referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

// About ±3000 years around 2001: beyond that a number is no date we wrote.
constexpr double maxReferenceSeconds = 1e11;

QDateTime fromReferenceSeconds(const QJsonValue &value)
{
    if (!value.isDouble())
        throw DecodeError(QStringLiteral("date: not a number"));
    const double seconds = value.toDouble();
    // The bound also protects the conversion below: at most 1e11 seconds becomes 1e14
    // milliseconds, well within 64 bits. Fractions survive to the millisecond, so 86400.5 reads as
    // half a second past midnight UTC on 2 January 2001.
    if (!std::isfinite(seconds) || std::abs(seconds) > maxReferenceSeconds)
        throw DecodeError(QStringLiteral("date: out of range"));
    return referenceDate().addMSecs(std::llround(seconds * 1000.0));
}

} // namespace

QString MatchRecord::idText() const
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QJsonObject MatchRecord::toJson(DateEncoding dates) const
{
    // The numeric form divides as a double to keep the milliseconds: 1500 ms after the reference
    // is written as 1.5.
    const QJsonValue dateValue = dates == DateEncoding::iso8601
        ? QJsonValue(formatIsoDate(date))
        : QJsonValue(double(referenceDate().msecsTo(date)) / 1000.0);
    return {
        {QStringLiteral("id"), idText()},
        {QStringLiteral("gameID"), gameID},
        {QStringLiteral("date"), dateValue},
        {QStringLiteral("rank"), rank},
        {QStringLiteral("players"), players},
        {QStringLiteral("score"), score},
        {QStringLiteral("xp"), xp},
    };
}

MatchRecord MatchRecord::fromJson(const QJsonValue &value, DateEncoding dates)
{
    const JsonReader r(value);
    MatchRecord m;
    m.id = decoding::uuid(r, QStringLiteral("id"));
    m.gameID = r.string(QStringLiteral("gameID"));
    if (dates == DateEncoding::iso8601) {
        m.date = r.date(QStringLiteral("date"));
    } else {
        // Tested first because value() on a missing key gives an undefined value, which would be
        // reported as "not a number".
        if (!r.has(QStringLiteral("date")))
            throw DecodeError(QStringLiteral("missing date"));
        m.date = fromReferenceSeconds(r.object().value(QStringLiteral("date")));
    }
    m.rank = decoding::integer(r, QStringLiteral("rank"));
    m.players = decoding::integer(r, QStringLiteral("players"));
    m.score = decoding::integer(r, QStringLiteral("score"));
    m.xp = decoding::integer(r, QStringLiteral("xp"));
    return m;
}

} // namespace velmorra
