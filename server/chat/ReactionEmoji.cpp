/*
 * Decides whether a string is a listed emoji and gives the one form it is kept in. The lookup
 * ignores presentation selectors, using a table built from ICU's set of emoji. A second check on
 * the exact string then refuses selectors where the listed form has none, except a single one
 * after a lone code point.
 */
#include "chat/ReactionEmoji.h"

#include <QHash>

#include <unicode/uniset.h>
#include <unicode/usetiter.h>

namespace velmorra::server::ReactionEmoji {

namespace {

constexpr char16_t PresentationSelector = 0xFE0F;
constexpr qsizetype MaxSentCodeUnits = 32;

QString withoutSelectors(QString text)
{
    return text.remove(QChar(PresentationSelector));
}

// Every listed emoji by its form without selectors, which names one emoji only.
const QHash<QString, QString> &listedByBareForm()
{
    // Built on the first call and then shared; the language makes this initialization run once
    // even with several threads.
    static const auto listed = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeSet set(icu::UnicodeString(u"[:RGI_Emoji:]"), status);
        if (U_FAILURE(status))
            qFatal("ICU gave no list of emoji: %s", u_errorName(status));
        QHash<QString, QString> byBareForm;
        for (icu::UnicodeSetIterator it(set); it.next();) {
            // The iterator gives sequences of several code points as strings and the others as
            // plain code points.
            const auto item = it.isString() ? it.getString() : icu::UnicodeString(it.getCodepoint());
            // This constructor copies the characters, which matters because the item is gone after
            // each round.
            const QString emoji(reinterpret_cast<const QChar *>(item.getBuffer()), item.length());
            byBareForm.insert(withoutSelectors(emoji), emoji);
        }
        return byBareForm;
    }();
    return listed;
}

// `sent` is `listed` with none, some or all of its selectors left out.
bool dropsSelectorsOnly(QStringView sent, QStringView listed)
{
    // Walks the listed form and skips a selector the sent text lacks. For "❤" against "❤" plus
    // selector, the first unit matches, the selector is skipped, and all of the sent text is used
    // up, so it passes. Sent units left over at the end mean a refusal.
    qsizetype at = 0;
    for (const auto unit : listed) {
        if (at < sent.size() && sent[at] == unit)
            ++at;
        else if (unit != PresentationSelector)
            return false;
    }
    return at == sent.size();
}

bool isOneCodePoint(const QString &text)
{
    return text.size() == 1 || (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate());
}

} // namespace

std::optional<QString> fullyQualified(const QString &sent)
{
    if (sent.isEmpty() || sent.size() > MaxSentCodeUnits)
        return std::nullopt;
    const auto found = listedByBareForm().constFind(withoutSelectors(sent));
    if (found == listedByBareForm().cend())
        return std::nullopt;
    const auto &listed = *found;
    // "⭐" is listed without a selector, so "⭐️" would leave one unit over in the walk below and
    // needs this case of its own.
    const bool presentationSequence = isOneCodePoint(listed) && sent == listed + QChar(PresentationSelector);
    if (!presentationSequence && !dropsSelectorsOnly(sent, listed))
        return std::nullopt;
    return listed;
}

} // namespace velmorra::server::ReactionEmoji
