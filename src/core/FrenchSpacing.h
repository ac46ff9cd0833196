#pragma once

#include <QString>

namespace velmorra {

// How a no-break space is written: as the character in plain text, as the
// entity in markup, whose parser takes the character for a breaking space.
enum class NoBreakSpace { Character, Entity };

// `text` as French typography shows it: the spaces typed before » ? ! : ;
// and after « become no-break spaces, so that a mark never starts a line on
// its own. Only spaces already there change, each into one no-break space:
// the text keeps its words, marks and widths.
QString withFrenchSpacing(const QString &text, NoBreakSpace form = NoBreakSpace::Character);

} // namespace velmorra
