#pragma once

#include "net/PushPlatform.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace velmorra {

class Api;
class Defaults;
class SessionToken;

// Everything the app does with remote notifications: the user's switch and
// the problem shown under it, permission, the device registration with the
// platform and the back end, the badge, foreground presentation, and the
// hand-over of tapped notifications to the games store.
class Push : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    struct Tap {
        QString kind;
        std::optional<QString> fromId;
        std::optional<QString> roomCode;
        bool operator==(const Tap &) const = default;
    };
    using OpenHandler = std::function<void(const Tap &)>;

    enum class Presentation { banner = 0x10, sound = 0x02 };
    Q_DECLARE_FLAGS(PresentationOptions, Presentation)

    static inline const QString enabledKey = QStringLiteral("settings.push.enabled");
    static inline const QString tokenKey = QStringLiteral("push.deviceToken");
    static const QString refusedText;
    static const QString unsupportedText;

    Push(Api &api, SessionToken &token, Defaults &defaults, PushPlatform &platform, QObject *parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    QString problem() const { return m_problem.value_or(QString()); }
    bool hasProblem() const { return m_problem.has_value(); }

    Q_INVOKABLE void setEnabled(bool on);
    // Asks for permission when needed and registers with the platform's push
    // service; nothing while the switch is off.
    void registerDevice();
    void giveUp(const QString &message);
    void didRegister(const QByteArray &deviceToken);
    // Removes this device from the account of `sessionToken` on the back end.
    void unregister(const QString &sessionToken);
    void setBadge(int count);

    // Every notification arriving in the foreground shows as a banner with sound.
    static PresentationOptions foregroundPresentation()
    {
        return PresentationOptions(Presentation::banner) | Presentation::sound;
    }
    void didReceive(const QVariantMap &userInfo);

    // The router of taps, installed by the games store; a tap that arrives
    // without one waits in `pending` (only the last one).
    void setOnOpen(OpenHandler handler) { m_onOpen = std::move(handler); }
    const std::optional<Tap> &pending() const { return m_pending; }
    std::optional<Tap> takePending() { return std::exchange(m_pending, std::nullopt); }
    // A tap kept for one account must not be replayed for the next.
    void clearPending() { m_pending.reset(); }

    static QString hex(const QByteArray &deviceToken);

signals:
    void isEnabledChanged();
    void problemChanged();

private:
    QCoro::Task<> askAndRegister();
    void setState(bool enabled, std::optional<QString> problem);
    void deleteDevice(const QString &hexToken, const QString &sessionToken);

    Api &m_api;
    SessionToken &m_token;
    Defaults &m_defaults;
    PushPlatform &m_platform;
    bool m_enabled = false;
    std::optional<QString> m_problem;
    OpenHandler m_onOpen;
    std::optional<Tap> m_pending;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Push::PresentationOptions)

} // namespace velmorra
