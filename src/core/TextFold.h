#pragma once

#include <QString>

namespace velmorra {

// The text without case and accents, as foldedContains compares it: a text
// searched often is folded once.
QString folded(const QString &text);

// Whether `text` contains `query` ignoring case and accents ("ma" is found
// in "Mälle" and "THOMAS"), as a search field expects.
bool foldedContains(const QString &text, const QString &query);

} // namespace velmorra
