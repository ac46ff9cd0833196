#include "wire/MessageText.h"

#include <QList>

#include <unicode/uchar.h>

#include <algorithm>
#include <iterator>

namespace velmorra::MessageText {

namespace {

// Symbols whose glyph is empty by definition, which no character property
// tells: the braille pattern of no dots and the musical null notehead.
constexpr char32_t EmptyGlyphs[] = {U'\u2800', U'\U0001D159'};

bool drawsNothingAlone(char32_t codePoint)
{
    const auto c = UChar32(codePoint);
    if (u_isUWhiteSpace(c) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
        return true;
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
        return true;
    case U_FORMAT_CHAR:
        // A prepended concatenation mark (the Arabic number sign) draws a sign
        // of its own.
        return !u_hasBinaryProperty(c, UCHAR_PREPENDED_CONCATENATION_MARK);
    default:
        return std::find(std::begin(EmptyGlyphs), std::end(EmptyGlyphs), codePoint) != std::end(EmptyGlyphs);
    }
}

} // namespace

bool drawsNothing(const QString &text)
{
    const auto codePoints = text.toUcs4();
    return std::all_of(codePoints.cbegin(), codePoints.cend(), [](char32_t c) { return drawsNothingAlone(c); });
}

} // namespace velmorra::MessageText
