#pragma once

#include "intru/IntruRule.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmorra {

// The rules behind the impostor settings pickers: plain ids in, plain ids
// and texts out, so rooms and parties stay the owners of their choices.
namespace IntruSettingsChoice {

// A tapped rule row: an inactive rule is appended; an active one is removed,
// every copy of it, the others keeping their order.
QStringList toggledRule(const QStringList &selection, const QString &id);

// "Règles classiques", or the number of ids (known or not) and " active(s)".
QString rulesCounter(const QStringList &selection);

// The chosen rules in the ids' own order; ids naming no rule are skipped.
QList<IntruRule> summary(const QStringList &ids);

} // namespace IntruSettingsChoice
} // namespace velmorra
