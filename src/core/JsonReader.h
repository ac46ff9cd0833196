#pragma once

#include "core/JsonParser.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace velmorra {

// The one failure of strict decoding: a missing key, a null where a value is
// required, a wrong type, a non-integral integer or an unreadable date.
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// RFC 3339 date-time with a zone designator, with or without fractional
// seconds. A bare date or a date-time without a zone is refused.
std::optional<QDateTime> parseIsoDate(const QString &text);
QString formatIsoDate(const QDateTime &dateTime); // UTC, milliseconds, "Z"

// Strict typed reads of one JSON object; every getter throws DecodeError.
// Optional getters accept an absent key or null, and nothing else but the type.
class JsonReader {
public:
    explicit JsonReader(const QJsonValue &value);
    explicit JsonReader(const QJsonObject &object) : m_object(object) {}

    const QJsonObject &object() const { return m_object; }
    bool has(const QString &key) const; // present and not null

    QString string(const QString &key) const;
    std::optional<QString> optString(const QString &key) const;
    bool boolean(const QString &key) const;
    std::optional<bool> optBoolean(const QString &key) const;
    qint64 integer(const QString &key) const;
    std::optional<qint64> optInteger(const QString &key) const;
    double number(const QString &key) const;
    std::optional<double> optNumber(const QString &key) const;
    QDateTime date(const QString &key) const;
    std::optional<QDateTime> optDate(const QString &key) const;
    QJsonObject object(const QString &key) const;
    std::optional<QJsonObject> optObject(const QString &key) const;
    QJsonArray array(const QString &key) const;
    std::optional<QJsonArray> optArray(const QString &key) const;
    QStringList stringList(const QString &key) const;

    // Decodes every element with `decode`; one bad element fails the list.
    template<typename Decode>
    auto list(const QString &key, Decode decode) const
    {
        QList<decltype(decode(QJsonValue()))> out;
        for (const auto &element : array(key))
            out.append(decode(element));
        return out;
    }

    // Conversions of single values, for list elements.
    static QString toString(const QJsonValue &v, const QString &what = QStringLiteral("value"));
    static qint64 toInteger(const QJsonValue &v, const QString &what = QStringLiteral("value"));
    static QDateTime toDate(const QJsonValue &v, const QString &what = QStringLiteral("value"));

private:
    QJsonValue required(const QString &key) const;
    QJsonObject m_object;
};

} // namespace velmorra
