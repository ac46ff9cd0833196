/*
 * Moves the party's settings and names between memory and the stored defaults. Settings live in
 * one JSON object and names in a separate string list, so either can be absent without affecting
 * the other. Reading checks each entry before it replaces a default, while writing stores the
 * fields as they are.
 */
#include "intru/IntruPartySettings.h"

#include "core/Defaults.h"
#include "games/IntruCatalog.h"
#include "intru/IntruRule.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace velmorra {

namespace {
// JSON numbers arrive as doubles: 3.0 is accepted, while 3.5 and the text "3" give nothing.
std::optional<int> integral(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d))
        return std::nullopt;
    // Clamping comes before the cast because converting a double outside int's range is undefined.
    return int(std::clamp(d, -1e9, 1e9));
}
} // namespace

IntruPartySettings IntruPartySettings::load(const Defaults &defaults)
{
    IntruPartySettings settings;
    // Anything other than an object reads as an empty one, which leaves all the defaults in place.
    const QJsonObject saved = defaults.value(settingsKey).toObject();

    if (const auto mode = saved.value(QStringLiteral("mode")); mode.isString())
        settings.mode = IntruMode::named(mode.toString()).id;
    if (const auto theme = saved.value(QStringLiteral("theme")); theme.isString())
        settings.theme = IntruTheme::named(theme.toString()).id;
    if (const auto rules = saved.value(QStringLiteral("rules")); rules.isArray()) {
        const QJsonArray list = rules.toArray();
        // One entry that isn't a string discards the whole list, whereas an unknown rule name is
        // only skipped.
        if (std::all_of(list.begin(), list.end(), [](const QJsonValue &v) { return v.isString(); })) {
            for (const auto &rule : list) {
                if (IntruRule::isKnown(rule.toString()))
                    settings.rules.append(rule.toString());
            }
        }
    }
    // A saved 9 becomes 5 and a saved 0 becomes 1.
    if (const auto rounds = integral(saved.value(QStringLiteral("rounds"))))
        settings.rounds = std::clamp(*rounds, minRounds, maxRounds);
    if (const auto debate = integral(saved.value(QStringLiteral("debate"))))
        settings.debate = std::clamp(*debate, 0, maxDebate);
    return settings;
}

void IntruPartySettings::save(Defaults &defaults) const
{
    defaults.setValue(settingsKey, QJsonObject{
                                       {QStringLiteral("mode"), mode},
                                       {QStringLiteral("theme"), theme},
                                       {QStringLiteral("rules"), QJsonArray::fromStringList(rules)},
                                       {QStringLiteral("rounds"), rounds},
                                       {QStringLiteral("debate"), debate},
                                   });
}

std::optional<QStringList> IntruPartySettings::loadNames(const Defaults &defaults)
{
    const auto names = defaults.stringList(namesKey);
    // An empty list counts as nothing saved, so the caller falls back to its own first rows.
    if (!names || names->isEmpty())
        return std::nullopt;
    return names;
}

void IntruPartySettings::saveNames(Defaults &defaults, const QStringList &names)
{
    defaults.setStringList(namesKey, names);
}

} // namespace velmorra
