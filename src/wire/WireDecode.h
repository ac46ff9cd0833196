#pragma once

#include "core/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <optional>

namespace velmorra::Wire {

// All or nothing: the record, or nothing when any part of it is unreadable.
template<typename Record>
std::optional<Record> decode(const QJsonValue &value)
{
    try {
        return Record::fromJson(value);
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

// A required list of records; one bad element fails the list.
template<typename Record>
QList<Record> recordList(const JsonReader &reader, const QString &key)
{
    return reader.list(key, [](const QJsonValue &v) { return Record::fromJson(v); });
}

// An optional list of records: absent or null gives nothing.
template<typename Record>
std::optional<QList<Record>> optRecordList(const JsonReader &reader, const QString &key)
{
    if (!reader.has(key))
        return std::nullopt;
    return recordList<Record>(reader, key);
}

// An optional nested record: absent or null gives nothing.
template<typename Record>
std::optional<Record> optRecord(const JsonReader &reader, const QString &key)
{
    if (!reader.has(key))
        return std::nullopt;
    return Record::fromJson(reader.object(key));
}

template<typename Record>
QJsonArray encodeList(const QList<Record> &records)
{
    QJsonArray out;
    for (const auto &record : records)
        out.append(record.toJson());
    return out;
}

// The JSON form of one field; records go through their own toJson.
inline QJsonValue encodeValue(const QString &v) { return v; }
inline QJsonValue encodeValue(bool v) { return v; }
inline QJsonValue encodeValue(int v) { return v; }
inline QJsonValue encodeValue(qint64 v) { return v; }
inline QJsonValue encodeValue(const QDateTime &v) { return formatIsoDate(v); }
inline QJsonValue encodeValue(const QStringList &v) { return QJsonArray::fromStringList(v); }
template<typename Record>
QJsonValue encodeValue(const Record &record) { return record.toJson(); }
template<typename Record>
QJsonValue encodeValue(const QList<Record> &records) { return encodeList(records); }

// Writes an optional field only when it holds a value: absent keys, never null.
template<typename T>
void insertIfSet(QJsonObject &object, const QString &key, const std::optional<T> &value)
{
    if (value)
        object.insert(key, encodeValue(*value));
}

} // namespace velmorra::Wire
