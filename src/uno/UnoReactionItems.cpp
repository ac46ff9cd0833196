/*
 * Holds the fixed catalogue of reactions as two lists and finds an entry in them by id. The lists
 * are built at the first call and then shared by reference, while a lookup hands out a copy.
 */
#include "uno/UnoReactionItems.h"

namespace velmorra::UnoReaction {

const QList<UnoReactionItem> &emojis()
{
    // The empty third field is the phrase; isEmoji() looks only at the emoji field.
    static const QList<UnoReactionItem> items{
        {QStringLiteral("laugh"), QStringLiteral("😂"), {}},  {QStringLiteral("angry"), QStringLiteral("😡"), {}},
        {QStringLiteral("fire"), QStringLiteral("🔥"), {}},   {QStringLiteral("clap"), QStringLiteral("👏"), {}},
        {QStringLiteral("shock"), QStringLiteral("😱"), {}},  {QStringLiteral("skull"), QStringLiteral("💀"), {}},
        {QStringLiteral("clown"), QStringLiteral("🤡"), {}},  {QStringLiteral("salute"), QStringLiteral("🫡"), {}},
        {QStringLiteral("cry"), QStringLiteral("😭"), {}},
    };
    return items;
}

const QList<UnoReactionItem> &phrases()
{
    static const QList<UnoReactionItem> items{
        {QStringLiteral("gg"), {}, QStringLiteral("GG !")},
        {QStringLiteral("nice"), {}, QStringLiteral("Joli coup")},
        {QStringLiteral("hurry"), {}, QStringLiteral("Dépêche-toi !")},
        {QStringLiteral("mercy"), {}, QStringLiteral("Pitié…")},
    };
    return items;
}

std::optional<UnoReactionItem> item(const QString &id)
{
    // Walks pointers, so neither list is copied; an unknown id ends in nullopt.
    for (const auto *list : {&emojis(), &phrases()}) {
        for (const auto &entry : *list) {
            if (entry.id == id)
                return entry;
        }
    }
    return std::nullopt;
}

} // namespace velmorra::UnoReaction
