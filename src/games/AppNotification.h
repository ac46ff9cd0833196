#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

namespace velmorra {

// An in-app notification; identified by `id`.
struct AppNotification {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString fromID MEMBER fromID CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QString roomCode READ roomCodeText CONSTANT)
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT)
    Q_PROPERTY(bool read MEMBER read)
public:
    enum class Kind { invite, message, friendRequest };
    Q_ENUM(Kind)

    // "invite", "message", "friend_request": also the kinds of push payloads.
    static QString kindValue(Kind kind);
    // Exact match of one of the three values only.
    static std::optional<Kind> kindFromValue(const QString &value);

    QString id;
    Kind kind = Kind::message;
    QString fromID;
    QString title;
    QString body;
    std::optional<QString> roomCode; // the room of an invitation
    QDateTime date;
    bool read = false;

    QString roomCodeText() const { return roomCode.value_or(QString()); }
    // The toast's one line. A message's title heads it, set off by " · ";
    // an invitation's or a friend request's title is its body's subject,
    // so the two read as one sentence.
    QString toastText() const;

    friend bool operator==(const AppNotification &, const AppNotification &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::AppNotification)
