/*
 * Gives QML the fixed reply and emoji lists and passes its calls on to shared helpers, so that
 * views follow the same rules as C++ callers. Times and bubble heights come from MessageTexts,
 * emoji comparison from ChatReaction; only gifLabel and mine work out their result here.
 */
#include "messages/MessagesFacts.h"

#include "messages/MessageTexts.h"
#include "wire/ChatReaction.h"

namespace velmorra {

// A CONSTANT property has no change signal, so this list must stay the same while the program
// runs; so must the two reaction lists.
QStringList MessagesFacts::quickReplies() const
{
    return {QStringLiteral("GG"), QStringLiteral("Revanche ?"), QStringLiteral("On joue ?"), QStringLiteral("Dans 5 min")};
}

QStringList MessagesFacts::quickReactions() const
{
    // U+FE0F asks for the emoji form of the heart, which may otherwise be drawn as a plain text
    // sign.
    return {QStringLiteral("\u2764\uFE0F"), QStringLiteral("👍"), QStringLiteral("😂"),
            QStringLiteral("😮"),           QStringLiteral("😢"), QStringLiteral("🔥")};
}

QStringList MessagesFacts::moreReactions() const
{
    return {QStringLiteral("🙏"), QStringLiteral("👏"), QStringLiteral("🎉"), QStringLiteral("😍"),
            QStringLiteral("🤣"), QStringLiteral("😎"), QStringLiteral("🥳"), QStringLiteral("😡"),
            QStringLiteral("🤔"), QStringLiteral("😭"), QStringLiteral("💀"), QStringLiteral("🤝"),
            QStringLiteral("💯"), QStringLiteral("👀"), QStringLiteral("🙌"), QStringLiteral("😅"),
            QStringLiteral("🤯"), QStringLiteral("🫡"), QStringLiteral("👎"), QStringLiteral("💪"),
            QStringLiteral("🍀"), QStringLiteral("\u2B50\uFE0F"), QStringLiteral("🎮"), QStringLiteral("🏆")};
}

double MessagesFacts::gifBubbleHeight(double width, double height) const
{
    return MessageTexts::gifBubbleHeight(width, height);
}

QString MessagesFacts::gifLabel(const QString &title) const
{
    return title.isEmpty() ? QStringLiteral("GIF") : QStringLiteral("GIF : ") + title;
}

QString MessagesFacts::timeLabel(const QDateTime &date, const QDateTime &now) const
{
    return MessageTexts::timeLabel(date, now);
}

QString MessagesFacts::mine(const QVariantList &reactions) const
{
    // The first match in list order wins; later entries are not looked at.
    for (const auto &r : reactions) {
        const auto reaction = r.value<ChatReaction>();
        if (reaction.fromMe)
            return reaction.emoji;
    }
    return {};
}

bool MessagesFacts::sameEmoji(const QString &a, const QString &b) const
{
    return ChatReaction::sameEmoji(a, b);
}

} // namespace velmorra
