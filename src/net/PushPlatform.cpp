/*
 * Stands in for a push service on the desktop: it answers a registration with a random token that
 * it creates once and keeps in the settings, and passes simulated taps to the callbacks.
 */
#include "net/PushPlatform.h"

#include "core/Defaults.h"

#include <QRandomGenerator>
#include <QTimer>

namespace velmorra {

void DesktopPushPlatform::registerForRemote()
{
    auto hex = m_defaults.string(tokenKey);
    if (hex.isEmpty()) {
        // 32 bytes, filled as eight 32-bit words, are stored as 64 hex digits.
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        hex = QString::fromLatin1(bytes.toHex());
        m_defaults.setValue(tokenKey, hex);
    }
    // The system answers a registration later, never from inside the call.
    const auto registered = m_callbacks.registered;
    const auto token = QByteArray::fromHex(hex.toLatin1());
    // Captures copies, so the answer does not need this object to be alive still.
    QTimer::singleShot(0, [registered, token] {
        if (registered)
            registered(token);
    });
}

void DesktopPushPlatform::tap(const QVariantMap &userInfo)
{
    if (m_callbacks.tapped)
        m_callbacks.tapped(userInfo);
}

} // namespace velmorra
