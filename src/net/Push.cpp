/*
 * Keeps the notification switch, its stored value and the device's registration in step. Turning
 * the switch on asks for permission and registers with the platform, whose callback leads to
 * didRegister(), which stores the device token and posts it to the back end. A refusal or a failed
 * registration ends in giveUp(), which turns the switch off again and leaves a message. Tapped
 * notifications take a separate path: to the installed handler, or into m_pending until someone
 * takes them.
 */
#include "net/Push.h"

#include "core/Defaults.h"
#include "net/Api.h"
#include "net/SessionToken.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velmorra {

const QString Push::refusedText = QStringLiteral(
    "Les notifications sont refusées pour VELMORRA : autorise-les dans Réglages > Notifications de ton iPhone.");
const QString Push::unsupportedText = QStringLiteral(
    "Cette installation ne peut pas recevoir d'alertes hors de l'app : il faut un compte Apple Developer payant. "
    "Dans l'app, la cloche et les bannières fonctionnent.");

namespace {
// Fire-and-forget: the outcome of a device request changes nothing.
QCoro::Task<> sendIgnoringFailure(Api &api, QString method, QString path, std::optional<QJsonObject> body,
                                  QString token)
{
    // Callers drop the returned task and the coroutine runs on by itself, so its strings and body
    // are held by value and every exception ends here. The Api is held by reference and must
    // outlive the request.
    try {
        co_await api.send(std::move(method), std::move(path), std::move(body), std::move(token));
    } catch (...) {
    }
}

std::optional<QString> stringOf(const QVariantMap &map, const QString &key)
{
    const auto value = map.value(key);
    // A value of another type counts as absent rather than being converted: a number 5 gives
    // nothing, not "5".
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}
} // namespace

Push::Push(Api &api, SessionToken &token, Defaults &defaults, PushPlatform &platform, QObject *parent)
    : QObject(parent), m_api(api), m_token(token), m_defaults(defaults), m_platform(platform)
{
    // Only restores the switch; registration waits for a call to registerDevice().
    m_enabled = m_defaults.boolValue(enabledKey).value_or(false);
    // The platform keeps these callbacks and may call them after this object is gone, hence the
    // guarded pointer.
    QPointer<Push> self(this);
    m_platform.setCallbacks({
        [self](const QByteArray &deviceToken) {
            if (self)
                self->didRegister(deviceToken);
        },
        [self] {
            if (self)
                self->giveUp(unsupportedText);
        },
        [self](const QVariantMap &userInfo) {
            if (self)
                self->didReceive(userInfo);
        },
    });
}

QString Push::hex(const QByteArray &deviceToken)
{
    return QString::fromLatin1(deviceToken.toHex());
}

void Push::setState(bool enabled, std::optional<QString> problem)
{
    const bool enabledChanged = enabled != m_enabled;
    const bool problemChanged_ = problem != m_problem;
    // Both members and the stored setting are updated before either signal, so a slot sees the new
    // switch together with the new problem.
    m_enabled = enabled;
    m_problem = std::move(problem);
    m_defaults.setValue(enabledKey, enabled);
    if (enabledChanged)
        emit isEnabledChanged();
    if (problemChanged_)
        emit problemChanged();
}

void Push::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    // This must come before registerDevice(), which does nothing while m_enabled is false. It also
    // clears the message of an earlier failure.
    setState(on, std::nullopt);
    if (on) {
        registerDevice();
        return;
    }
    m_platform.unregisterForRemote();
    const auto stored = m_defaults.string(tokenKey);
    const auto session = m_token.current();
    // The back end is told only when there is a token to remove and a session to do it with. The
    // stored token itself is kept.
    if (!stored.isEmpty() && session)
        deleteDevice(stored, *session);
}

void Push::registerDevice()
{
    if (!m_enabled)
        return;
    askAndRegister();
}

QCoro::Task<> Push::askAndRegister()
{
    QPointer<Push> self(this);
    auto status = m_platform.authorizationStatus();
    if (status == PushAuthorization::notDetermined) {
        co_await m_platform.requestAuthorization();
        if (!self)
            co_return;
        // The answer is read back from the platform, since the request itself is not used for its
        // result.
        status = m_platform.authorizationStatus();
    }
    if (status == PushAuthorization::authorized || status == PushAuthorization::provisional)
        m_platform.registerForRemote();
    else
        giveUp(refusedText);
}

void Push::giveUp(const QString &message)
{
    setState(false, message);
}

void Push::didRegister(const QByteArray &deviceToken)
{
    const auto text = hex(deviceToken);
    // Stored as lower-case hex, two digits per byte, and before the session test, so that
    // unregister() and setEnabled() can find it later.
    m_defaults.setValue(tokenKey, text);
    // Signed out, the token only waits: the next registration made while
    // signed in delivers it again.
    const auto session = m_token.current();
    if (!session)
        return;
    const QJsonObject body{{u"token"_s, text}, {u"sandbox"_s, false}};
    sendIgnoringFailure(m_api, u"POST"_s, u"devices"_s, body, *session);
}

// The session token comes from the caller, so this does not depend on what m_token holds at the
// time. The switch and the stored device token stay as they are.
void Push::unregister(const QString &sessionToken)
{
    const auto stored = m_defaults.string(tokenKey);
    if (!stored.isEmpty())
        deleteDevice(stored, sessionToken);
}

void Push::deleteDevice(const QString &hexToken, const QString &sessionToken)
{
    sendIgnoringFailure(m_api, u"DELETE"_s, u"devices/"_s + Api::segment(hexToken), std::nullopt, sessionToken);
}

void Push::setBadge(int count)
{
    m_platform.setBadgeCount(count);
}

void Push::didReceive(const QVariantMap &userInfo)
{
    // A missing kind becomes an empty string, while the two ids stay unset so that the handler can
    // tell absent from empty.
    Tap tap{stringOf(userInfo, u"kind"_s).value_or(QString()), stringOf(userInfo, u"fromId"_s),
            stringOf(userInfo, u"roomCode"_s)};
    if (m_onOpen)
        m_onOpen(tap);
    else
        m_pending = std::move(tap);
}

} // namespace velmorra
