/*
 * Looks up symbol names in a fixed table and hands back one-character strings to be drawn in the
 * icon font. The table and the font's family name are both function-local statics, built on first
 * use and kept for the life of the process. A glyph string means something only when drawn with
 * the family that fontFamily() returns, because the code points lie in Unicode's private use area,
 * where each font puts what it likes.
 */
#include "shell/SymbolMap.h"

#include <QFontDatabase>
#include <QHash>

namespace velmorra {

namespace {

// Material Icons code points (see the font's codepoints list).
const QHash<QString, char16_t> &glyphs()
{
    // Built on the first call and then shared by reference, so lookups don't rebuild it. Several
    // names may share one code point: "eye" and "eye.fill" both give 0xe8f4, and "dice" gives the
    // same 0xeb40 as "suit.spade.fill". The mapping therefore can't be reversed from glyph to
    // name. A filled and a plain name can also differ, as "lock.fill" (0xe897) and "lock" (0xe899)
    // do, so each variant needs its own entry; nothing falls back from one to the other. Values
    // are single UTF-16 units, so a code point above 0xffff would not fit this type.
    static const QHash<QString, char16_t> map{
        {QStringLiteral("chevron.left"), 0xe5cb},
        {QStringLiteral("chevron.right"), 0xe5cc},
        {QStringLiteral("chevron.up"), 0xe5ce},
        {QStringLiteral("chevron.down"), 0xe5cf},
        {QStringLiteral("calendar"), 0xe935},
        {QStringLiteral("location"), 0xe0c8},
        {QStringLiteral("eye"), 0xe8f4},
        {QStringLiteral("eye.slash"), 0xe8f5},
        {QStringLiteral("exclamationmark.circle.fill"), 0xe000},
        {QStringLiteral("apple.logo"), 0xea80},
        {QStringLiteral("rectangle.portrait.and.arrow.right"), 0xe9ba},
        {QStringLiteral("waveform.path.ecg"), 0xeaa2},
        {QStringLiteral("gamecontroller.fill"), 0xea28},
        {QStringLiteral("sportscourt.fill"), 0xea2f},
        {QStringLiteral("suit.spade.fill"), 0xeb40},
        {QStringLiteral("chart.line.uptrend.xyaxis"), 0xe8e5},
        {QStringLiteral("xmark"), 0xe5cd},
        {QStringLiteral("questionmark"), 0xe8fd},
        {QStringLiteral("hand.raised.fill"), 0xe925},
        {QStringLiteral("plus.rectangle.on.rectangle"), 0xe02e},
        {QStringLiteral("plus.square.on.square"), 0xe39d},
        {QStringLiteral("rectangle.portrait.rotate"), 0xe1c1},
        {QStringLiteral("arrow.clockwise"), 0xe5d5},
        {QStringLiteral("checkmark"), 0xe5ca},
        {QStringLiteral("bell"), 0xe7f4},
        {QStringLiteral("magnifyingglass"), 0xe8b6},
        {QStringLiteral("person.2.fill"), 0xe7ef},
        {QStringLiteral("person.crop.circle"), 0xe853},
        {QStringLiteral("sparkles"), 0xe65f},
        {QStringLiteral("theatermasks.fill"), 0xea66},
        {QStringLiteral("arrow.left.arrow.right"), 0xe8d4},
        {QStringLiteral("bolt.heart.fill"), 0xe87d},
        {QStringLiteral("square.stack.3d.up.fill"), 0xe53b},
        {QStringLiteral("checkmark.circle.fill"), 0xe86c},
        {QStringLiteral("circle"), 0xe836},
        {QStringLiteral("dial.medium"), 0xe9e4},
        {QStringLiteral("globe.europe.africa"), 0xe80b},
        {QStringLiteral("lock.fill"), 0xe897},
        {QStringLiteral("a.square"), 0xe262},
        {QStringLiteral("building.2"), 0xea40},
        {QStringLiteral("building.columns"), 0xe84f},
        {QStringLiteral("circle.grid.2x2"), 0xe9b0},
        {QStringLiteral("circle.hexagongrid"), 0xeaa6},
        {QStringLiteral("figure.run"), 0xe566},
        {QStringLiteral("flame.fill"), 0xef55},
        {QStringLiteral("fork.knife"), 0xe56c},
        {QStringLiteral("gauge.with.dots.needle.50percent"), 0xe9e4},
        {QStringLiteral("party.popper"), 0xea65},
        {QStringLiteral("pencil.and.scribble"), 0xe746},
        {QStringLiteral("person.fill.questionmark"), 0xf106},
        {QStringLiteral("questionmark.bubble"), 0xf04c},
        {QStringLiteral("rectangle.stack"), 0xe53b},
        {QStringLiteral("suit.heart"), 0xe87e},
        {QStringLiteral("textformat.abc"), 0xeb94},
        {QStringLiteral("waveform.path"), 0xe1b8},
        {QStringLiteral("gamecontroller"), 0xe30f},
        {QStringLiteral("person.2"), 0xe7ef},
        {QStringLiteral("person.3"), 0xf233},
        {QStringLiteral("bubble.left"), 0xe0cb},
        {QStringLiteral("trophy"), 0xea23},
        {QStringLiteral("bell.badge"), 0xe7f7},
        {QStringLiteral("plus"), 0xe145},
        {QStringLiteral("number"), 0xe9ef},
        {QStringLiteral("checkmark.seal.fill"), 0xef76},
        {QStringLiteral("square.grid.2x2"), 0xe9b0},
        {QStringLiteral("lock"), 0xe899},
        {QStringLiteral("person.badge.shield.checkmark"), 0xef3d},
        {QStringLiteral("checkmark.shield"), 0xf013},
        {QStringLiteral("hand.raised"), 0xe925},
        {QStringLiteral("arrow.up.right"), 0xf1e1},
        {QStringLiteral("play.fill"), 0xe037},
        {QStringLiteral("slider.horizontal.3"), 0xe429},
        {QStringLiteral("arrow.right"), 0xe5c8},
        {QStringLiteral("nosign"), 0xe14b},
        {QStringLiteral("arrow.triangle.2.circlepath"), 0xe627},
        {QStringLiteral("hammer"), 0xe869},
        {QStringLiteral("iphone.gen3.radiowaves.left.and.right"), 0xe62d},
        {QStringLiteral("xmark.circle.fill"), 0xe5c9},
        {QStringLiteral("text.bubble"), 0xe0b7},
        {QStringLiteral("theatermasks"), 0xea66},
        {QStringLiteral("hand.thumbsup.fill"), 0xe8dc},
        {QStringLiteral("globe"), 0xe80b},
        {QStringLiteral("square.and.arrow.up"), 0xe6b8},
        {QStringLiteral("doc.on.doc"), 0xe14d},
        {QStringLiteral("cpu"), 0xe322},
        {QStringLiteral("person.fill.xmark"), 0xef66},
        {QStringLiteral("paperplane.circle.fill"), 0xe163},
        {QStringLiteral("crown.fill"), 0xe7af},
        {QStringLiteral("rectangle.landscape.rotate"), 0xe1c1},
        {QStringLiteral("chevron.up.chevron.down"), 0xe5d7},
        {QStringLiteral("delete.left"), 0xe14a},
        {QStringLiteral("atom"), 0xea4b},
        {QStringLiteral("paintpalette"), 0xe40a},
        {QStringLiteral("film"), 0xe02c},
        {QStringLiteral("leaf"), 0xea35},
        {QStringLiteral("function"), 0xe24a},
        {QStringLiteral("lightbulb"), 0xe0f0},
        {QStringLiteral("tortoise"), 0xe91d},
        {QStringLiteral("flame"), 0xe80e},
        {QStringLiteral("hourglass"), 0xe88b},
        {QStringLiteral("flag.checkered"), 0xf06e},
        {QStringLiteral("crown"), 0xe7af},
        {QStringLiteral("dice"), 0xeb40},
        {QStringLiteral("megaphone"), 0xef49},
        {QStringLiteral("burst"), 0xe3e4},
        {QStringLiteral("tornado"), 0xe199},
        {QStringLiteral("pawprint"), 0xe91d},
        {QStringLiteral("airplane"), 0xe539},
        {QStringLiteral("briefcase"), 0xe8f9},
        {QStringLiteral("house"), 0xe88a},
        {QStringLiteral("eye.fill"), 0xe8f4},
        {QStringLiteral("eye.slash.fill"), 0xe8f5},
        {QStringLiteral("person.fill.checkmark"), 0xe174},
        {QStringLiteral("person.badge.plus"), 0xe7fe},
        {QStringLiteral("person.badge.minus"), 0xef66},
        {QStringLiteral("star.fill"), 0xe838},
        {QStringLiteral("star"), 0xe83a},
        {QStringLiteral("star.slash"), 0xe839},
        {QStringLiteral("bubble.left.fill"), 0xe0ca},
        {QStringLiteral("xmark.circle"), 0xe888},
        {QStringLiteral("paperplane.fill"), 0xe163},
        {QStringLiteral("hands.clap"), 0xe9f3},
        {QStringLiteral("hands.clap.fill"), 0xe8dc},
        {QStringLiteral("ellipsis"), 0xe5d3},
        {QStringLiteral("link.badge.minus"), 0xe16f},
        {QStringLiteral("exclamationmark.bubble"), 0xe87f},
        {QStringLiteral("person.2.badge.gearshape"), 0xf02e},
        {QStringLiteral("square.and.pencil"), 0xe3c9},
        {QStringLiteral("arrow.up"), 0xe5d8},
        {QStringLiteral("clock"), 0xe8b5},
        {QStringLiteral("sparkles.rectangle.stack"), 0xe3b6},
        {QStringLiteral("wifi.exclamationmark"), 0xe648},
        {QStringLiteral("camera.fill"), 0xe412},
        {QStringLiteral("pencil"), 0xe3c9},
        {QStringLiteral("person.text.rectangle"), 0xea67},
        {QStringLiteral("gearshape"), 0xe8b8},
        {QStringLiteral("speaker.wave.2"), 0xe050},
        {QStringLiteral("iphone.radiowaves.left.and.right"), 0xe62d},
        {QStringLiteral("checkmark.message"), 0xe877},
        {QStringLiteral("hand.tap.fill"), 0xe913},
        {QStringLiteral("scope"), 0xe55c},
        {QStringLiteral("pencil.line"), 0xe22b},
        {QStringLiteral("person.3.fill"), 0xf233},
        {QStringLiteral("list.bullet.rectangle"), 0xe0ee},
        {QStringLiteral("hand.point.up.left.fill"), 0xe913},
        {QStringLiteral("eye.trianglebadge.exclamationmark"), 0xe002},
        {QStringLiteral("shield.lefthalf.filled"), 0xe32a},
    };
    return map;
}

} // namespace

// The match is exact and case-sensitive: "chevron.left" gives the single character U+E5CB, while
// "Chevron.left" or "chevron" gives an empty string. Callers that must tell a missing name from a
// drawn one can test for the empty string or ask contains() first.
QString SymbolMap::glyphFor(const QString &name)
{
    const auto it = glyphs().constFind(name);
    // The iterator and the end it is compared with must come from the same hash. That holds here
    // because glyphs() returns the same static map on each call. The code point is read only after
    // the end check, since the end iterator has no value to read.
    return it == glyphs().cend() ? QString() : QString(QChar(*it));
}

// The keys come out in the hash's own order, which is neither the table's order nor alphabetical
// and may change between runs. Sort the list where a stable order matters. Names that share a
// glyph are listed separately.
QStringList SymbolMap::names()
{
    return glyphs().keys();
}

// Tells whether the table has an entry for the name, by the same exact match as glyphFor(). It
// says nothing about whether the loaded font has a glyph at that code point.
bool SymbolMap::contains(const QString &name)
{
    return glyphs().contains(name);
}

// The font database needs the GUI application object, so the first call must come after that
// object is created. Later calls return the stored name without touching the font file.
QString SymbolMap::fontFamily()
{
    // The static's initialiser runs once, so the font is registered a single time however often
    // the property is read. The outcome is kept either way: if the file can't be loaded on the
    // first call, later calls don't try again.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        // The family name is taken from the loaded file itself, so it matches what the font
        // database registered. When loading fails, the id is -1 and this list is empty.
        const auto families = QFontDatabase::applicationFontFamilies(id);
        // The check keeps first() from being called on an empty list. The fallback name still lets
        // text find a copy of the font installed on the system under that name; without one, Qt
        // substitutes another font and the icons may not appear.
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

} // namespace velmorra
