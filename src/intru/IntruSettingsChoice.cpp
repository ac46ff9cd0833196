/*
 * Works out the changes and texts of a rule picker from a list of ids passed in, keeping no state
 * of its own.
 */
#include "intru/IntruSettingsChoice.h"

#include <algorithm>

namespace velmorra::IntruSettingsChoice {

QStringList toggledRule(const QStringList &selection, const QString &id)
{
    QStringList next = selection;
    // removeAll returns how many copies it took out, so zero means the id was inactive and this
    // tap switches it on.
    if (next.removeAll(id) == 0)
        next.append(id);
    return next;
}

QString rulesCounter(const QStringList &selection)
{
    if (selection.isEmpty())
        return QStringLiteral("Règles classiques");
    const auto count = selection.size();
    return QString::number(count) + QStringLiteral(" active") + (count > 1 ? QStringLiteral("s") : QString());
}

QList<IntruRule> summary(const QStringList &ids)
{
    QList<IntruRule> rules;
    const auto &all = IntruRule::all();
    for (const auto &id : ids) {
        const auto match = std::find_if(all.begin(), all.end(), [&id](const IntruRule &rule) { return rule.id == id; });
        if (match != all.end())
            rules.append(*match);
    }
    return rules;
}

} // namespace velmorra::IntruSettingsChoice
