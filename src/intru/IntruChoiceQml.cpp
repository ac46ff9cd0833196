/*
 * Hands the impostor game's catalogues to QML as lists of maps and forwards questions about a rule
 * selection to IntruSettingsChoice. Modes, themes and rules all go through one helper, so their
 * maps share the same five keys. The object keeps no selection of its own: callers pass the
 * current one in and must store the list that toggledRule returns.
 */
#include "intru/IntruChoiceQml.h"

#include "games/IntruCatalog.h"
#include "intru/IntruSettingsChoice.h"

namespace velmorra {

namespace {
// The optional texts are inserted even when empty, so a theme's `tagline` and `detail` read as ""
// in QML and not as undefined.
QVariantMap entry(const QString &id, const QString &title, const QString &symbol, const QString &tagline = {},
                  const QString &detail = {})
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("tagline"), tagline},
            {QStringLiteral("detail"), detail}};
}

// Shared by rules() and summary(), so a rule looks the same in the picker and in the recap.
QVariantMap ruleEntry(const IntruRule &r)
{
    return entry(r.id, r.title, r.symbol, r.tagline, r.detail);
}
} // namespace

QVariantList IntruChoiceQml::modes() const
{
    QVariantList list;
    for (const auto &m : IntruMode::all())
        list.append(entry(m.id, m.title, m.symbol, m.tagline, m.detail));
    return list;
}

QVariantList IntruChoiceQml::themes() const
{
    QVariantList list;
    for (const auto &t : IntruTheme::all())
        list.append(entry(t.id, t.title, t.symbol));
    return list;
}

QVariantList IntruChoiceQml::rules() const
{
    QVariantList list;
    for (const auto &r : IntruRule::all())
        list.append(ruleEntry(r));
    return list;
}

QVariantMap IntruChoiceQml::mode(const QString &id) const
{
    const auto m = IntruMode::named(id);
    return entry(m.id, m.title, m.symbol, m.tagline, m.detail);
}

QStringList IntruChoiceQml::toggledRule(const QStringList &selection, const QString &id) const
{
    return IntruSettingsChoice::toggledRule(selection, id);
}

QString IntruChoiceQml::rulesCounter(const QStringList &selection) const
{
    return IntruSettingsChoice::rulesCounter(selection);
}

QVariantList IntruChoiceQml::summary(const QStringList &ids) const
{
    QVariantList list;
    for (const auto &r : IntruSettingsChoice::summary(ids))
        list.append(ruleEntry(r));
    return list;
}

} // namespace velmorra
