/*
 * Turns the optional boolean from Defaults into a plain one, so an empty answer means on.
 */
#include "core/SettingKey.h"

#include "core/Defaults.h"

namespace velmorra {

bool SettingKey::isOn(const Defaults &defaults, const QString &key)
{
    return defaults.boolValue(key).value_or(true);
}

} // namespace velmorra
