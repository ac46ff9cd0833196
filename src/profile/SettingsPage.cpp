/*
 * Backs the settings switches with three collaborators: Defaults keeps the stored values, Push
 * owns the notification state, and the games store sends the account values. Any of them may be
 * null; reads then fall back to fixed answers and writes through it do nothing. A moved switch is
 * stored first and, for account keys, sent afterwards.
 */
#include "profile/SettingsPage.h"

#include "core/Defaults.h"
#include "core/SettingKey.h"
#include "net/Push.h"
#include "profile/ProfileContext.h"

namespace velmorra {

namespace {

bool sentToAccount(const QString &key)
{
    static const QStringList keys{SettingKey::notifyInvites,     SettingKey::notifyMessages,  SettingKey::notifyFriends,
                                  SettingKey::privacySearchable, SettingKey::privacyRequests, SettingKey::privacyOnline,
                                  SettingKey::privacyReadReceipts};
    return keys.contains(key);
}

// Keys outside this set are refused by toggle, so a mistyped key from QML does not reach the
// defaults.
bool stored(const QString &key)
{
    return key == SettingKey::sounds || key == SettingKey::haptics || sentToAccount(key);
}

} // namespace

SettingsPage::SettingsPage(QObject *parent) : QObject(parent)
{
    if (auto *context = ProfileContext::current())
        setServices(context->defaults, context->push);
}

void SettingsPage::setServices(Defaults *defaults, Push *push)
{
    // Without this, a replaced Push would still trigger pushChanged here, and passing the same one
    // twice would signal twice.
    for (const auto &c : std::as_const(m_pushConnections))
        disconnect(c);
    m_pushConnections.clear();
    m_defaults = defaults;
    m_push = push;
    if (m_push) {
        m_pushConnections.append(connect(m_push, &Push::isEnabledChanged, this, &SettingsPage::pushChanged));
        m_pushConnections.append(connect(m_push, &Push::problemChanged, this, &SettingsPage::pushChanged));
    }
    emit pushChanged();
    ++m_revision;
    emit switchesChanged();
}

void SettingsPage::setStore(GamesStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit storeChanged();
}

bool SettingsPage::pushEnabled() const
{
    return m_push && m_push->isEnabled();
}

QString SettingsPage::pushProblem() const
{
    return m_push ? m_push->problem() : QString();
}

bool SettingsPage::isOn(const QString &key) const
{
    return !m_defaults || SettingKey::isOn(*m_defaults, key);
}

void SettingsPage::toggle(const QString &key, bool on)
{
    if (!m_defaults || !stored(key))
        return;
    // Read before the write, since afterwards it would equal `on`. With nothing stored the switch
    // counts as on, so toggle(key, true) stores the value but sends nothing.
    const bool before = isOn(key);
    m_defaults->setValue(key, on);
    ++m_revision;
    emit switchesChanged();
    if (before != on && sentToAccount(key) && m_store)
        m_store->pushPrivacy();
}

void SettingsPage::setPush(bool on)
{
    if (m_push)
        m_push->setEnabled(on);
}

} // namespace velmorra
