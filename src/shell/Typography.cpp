/*
 * Prepares text for display without changing what the screen handed over: one method writes spaced
 * text into a Text item, the other returns a copy whose hyphenated words don't break.
 */
#include "shell/Typography.h"

#include "core/FrenchSpacing.h"

#include <QMetaEnum>
#include <QQuickItem>
#include <QRawFont>

namespace velmorra {

namespace {

// Qt Quick's Text type, under any QML type built on it.
const QMetaObject *textType(const QObject *item)
{
    for (const auto *type = item->metaObject(); type; type = type->superClass()) {
        if (qstrcmp(type->className(), "QQuickText") == 0)
            return type;
    }
    return nullptr;
}

bool insideWord(const QString &text, qsizetype at)
{
    // In "GARDE-LA" the hyphen at 5 sits between E and L and counts; in "A--B" neither does, as
    // each has a hyphen beside it.
    return at > 0 && at + 1 < text.size() && text.at(at - 1).isLetterOrNumber() && text.at(at + 1).isLetterOrNumber();
}

bool readsMarkup(const QObject *item, const QMetaObject *type)
{
    const auto formats = type->enumerator(type->indexOfEnumerator("TextFormat"));
    const QByteArray format = formats.valueToKey(item->property("textFormat").toInt());
    // Other formats, AutoText included, get the plain character, since an entity could show up as
    // literal text.
    return format == "StyledText" || format == "RichText";
}

} // namespace

void Typography::show(QQuickItem *item, const QString &text) const
{
    const auto *type = item ? textType(item) : nullptr;
    if (!type)
        return;
    const auto form = readsMarkup(item, type) ? NoBreakSpace::Entity : NoBreakSpace::Character;
    // Writing through the base type's own property reaches Text's `text`; a lookup by name on the
    // item would find the one declared over it.
    type->property(type->indexOfProperty("text")).write(item, withFrenchSpacing(text, form));
}

QString Typography::keepingHyphenatedWords(const QString &text, const QFont &font) const
{
    constexpr char16_t noBreakHyphen = 0x2011;
    constexpr char16_t wordJoiner = 0x2060;
    // The face itself: the font's metrics would count the fallback faces too.
    const bool drawsNoBreakHyphen = QRawFont::fromFont(font).supportsCharacter(QChar(noBreakHyphen));
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'-' || !insideWord(text, i)) {
            shown.append(text.at(i));
        } else if (drawsNoBreakHyphen) {
            shown.append(QChar(noBreakHyphen));
        } else {
            shown.append(u'-');
            // The joiner after the hyphen forbids the line break that a plain hyphen allows.
            shown.append(QChar(wordJoiner));
        }
    }
    return shown;
}

} // namespace velmorra
