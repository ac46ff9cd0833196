#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>

namespace velmorra {

class Defaults;

enum class PushAuthorization { notDetermined, denied, authorized, provisional, ephemeral };

// What the system's notification centre does for Push: permission, the
// registration with the platform's push service, the icon badge, and the
// taps on delivered notifications.
class PushPlatform {
public:
    struct Callbacks {
        std::function<void(const QByteArray &deviceToken)> registered;
        std::function<void()> registrationFailed;
        std::function<void(const QVariantMap &userInfo)> tapped;
    };

    virtual ~PushPlatform() = default;
    virtual void setCallbacks(Callbacks callbacks) = 0;
    virtual PushAuthorization authorizationStatus() = 0;
    // Shows the system prompt (badge, sound, alert); its outcome is read
    // afterwards through authorizationStatus().
    virtual QCoro::Task<> requestAuthorization() = 0;
    // Answers later through `registered` or `registrationFailed`.
    virtual void registerForRemote() = 0;
    virtual void unregisterForRemote() = 0;
    virtual void setBadgeCount(int count) = 0;
};

// The desktop has no push service: permission is granted, the device token is
// a random one kept in the defaults so it stays the same across launches, and
// the badge has nowhere to show.
class DesktopPushPlatform final : public PushPlatform {
public:
    static inline const QString tokenKey = QStringLiteral("push.desktopDevice");

    explicit DesktopPushPlatform(Defaults &defaults) : m_defaults(defaults) {}

    void setCallbacks(Callbacks callbacks) override { m_callbacks = std::move(callbacks); }
    PushAuthorization authorizationStatus() override { return PushAuthorization::authorized; }
    QCoro::Task<> requestAuthorization() override { co_return; }
    void registerForRemote() override;
    void unregisterForRemote() override {}
    void setBadgeCount(int) override {}

    // Hands a tap on to Push as the system would.
    void tap(const QVariantMap &userInfo);

private:
    Defaults &m_defaults;
    Callbacks m_callbacks;
};

} // namespace velmorra
