#pragma once

#include <QString>

namespace velmorra {

// Whether `text` contains `query` ignoring case and accents ("ma" is found
// in "Mälle" and "THOMAS"), as a search field expects.
bool foldedContains(const QString &text, const QString &query);

} // namespace velmorra
