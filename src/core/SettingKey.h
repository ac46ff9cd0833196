#pragma once

#include <QString>

namespace velmorra {

class Defaults;

// The user's on/off switches, on unless stored as false.
namespace SettingKey {
inline const QString haptics = QStringLiteral("settings.haptics");
inline const QString sounds = QStringLiteral("settings.sounds");
inline const QString notifyInvites = QStringLiteral("settings.notify.invites");
inline const QString notifyMessages = QStringLiteral("settings.notify.messages");
inline const QString notifyFriends = QStringLiteral("settings.notify.friends");
inline const QString privacySearchable = QStringLiteral("settings.privacy.searchable");
inline const QString privacyRequests = QStringLiteral("settings.privacy.requests");
inline const QString privacyOnline = QStringLiteral("settings.privacy.online");
inline const QString privacyReadReceipts = QStringLiteral("settings.privacy.readReceipts");

// True when nothing is stored or the stored value is not a boolean.
bool isOn(const Defaults &defaults, const QString &key);
} // namespace SettingKey

} // namespace velmorra
