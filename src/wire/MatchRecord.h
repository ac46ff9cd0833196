#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QUuid>

namespace velmorra {

// How the dates of the progress history are written: ISO 8601 strings on the
// wire; in the local cache, seconds since 2001-01-01 00:00:00 UTC as a number.
enum class DateEncoding { iso8601, secondsSince2001 };

// One entry of the match history; its JSON key for the game is "gameID".
struct MatchRecord {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString gameID MEMBER gameID CONSTANT)
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT)
    Q_PROPERTY(int rank MEMBER rank CONSTANT)
    Q_PROPERTY(int players MEMBER players CONSTANT)
    Q_PROPERTY(int score MEMBER score CONSTANT)
    Q_PROPERTY(int xp MEMBER xp CONSTANT)
public:
    QUuid id;
    QString gameID;
    QDateTime date;
    int rank = 0;
    int players = 0;
    int score = 0;
    int xp = 0;

    QString idText() const; // upper case, without braces

    // All seven keys required; fromJson throws DecodeError.
    QJsonObject toJson(DateEncoding dates) const;
    static MatchRecord fromJson(const QJsonValue &value, DateEncoding dates);

    friend bool operator==(const MatchRecord &, const MatchRecord &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::MatchRecord)
