#pragma once

#include "wire/GifMedia.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace velmorra::server {

class Database;
class Rows;

// Chat messages between two players, their reactions (one per player and
// message) and read marks, with the GIFs the search handed out so that a
// message can name one by id.
class MessageStore {
public:
    explicit MessageStore(Database &db);

    struct Reaction {
        qint64 userId = 0;
        QString emoji;
    };
    struct Stored {
        qint64 id = 0;
        qint64 fromId = 0;
        qint64 toId = 0;
        QString kind; // "text", "invite" or "gif"
        QString text;
        std::optional<QString> gameId;
        std::optional<QString> roomCode;
        std::optional<GifMedia> media;
        QDateTime date;
        std::optional<QDateTime> readAt;
        QList<Reaction> reactions; // in the order they were given
    };

    Stored add(Stored message); // its id is set here
    std::optional<Stored> find(qint64 messageId) const;

    static constexpr int ThreadLength = 200;
    // The latest ThreadLength messages between a and b, oldest first.
    QList<Stored> thread(qint64 a, qint64 b) const;

    // Marks what `from` sent to `reader` as read; says how many were unread.
    int markRead(qint64 reader, qint64 from, const QDateTime &at);

    // Sets or, with no emoji, removes the user's reaction.
    void setReaction(qint64 messageId, qint64 userId, const std::optional<QString> &emoji);

    struct Conversation {
        qint64 otherId = 0;
        int unread = 0;
        Stored last;
    };
    // Every player the user exchanged a message with, latest exchange first.
    QList<Conversation> conversations(qint64 userId) const;
    // The other players of those conversations, in no order.
    QList<qint64> partnersOf(qint64 userId) const;

    void rememberGif(const GifMedia &gif);
    std::optional<GifMedia> gif(const QString &gifId) const;

private:
    QList<Reaction> reactionsOf(qint64 messageId) const;
    // The reactions of each of these messages; one without any is absent.
    QHash<qint64, QList<Reaction>> reactionsOf(const QList<qint64> &messageIds) const;
    Stored read(Rows &rows) const;

    Database &m_db;
};

} // namespace velmorra::server
