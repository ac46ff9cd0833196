/*
 * Holds the fixed reaction tables and finds an item by id. Each table is built on its first call
 * and lives until exit, so the returned references stay valid, whereas item() hands out a copy.
 */
#include "intru/IntruReaction.h"

namespace velmorra::IntruReaction {

namespace {
Item emoji(const char *id, const QString &glyph)
{
    // One of the two optionals is set in each table entry, which tells an emoji from a phrase; the
    // text getters turn the unset one into an empty string.
    return {QString::fromLatin1(id), glyph, std::nullopt};
}
Item phrase(const char *id, const QString &text)
{
    return {QString::fromLatin1(id), std::nullopt, text};
}
} // namespace

const QList<Item> &emojis()
{
    static const QList<Item> list{
        emoji("sus", QStringLiteral("🤨")),   emoji("liar", QStringLiteral("🤥")),
        emoji("think", QStringLiteral("🤔")), emoji("eyes", QStringLiteral("👀")),
        emoji("angel", QStringLiteral("😇")), emoji("laugh", QStringLiteral("😂")),
        emoji("shock", QStringLiteral("😱")), emoji("skull", QStringLiteral("💀")),
        emoji("trust", QStringLiteral("🤝")),
    };
    return list;
}

const QList<Item> &phrases()
{
    static const QList<Item> list{
        phrase("itshim", QStringLiteral("C'est lui !")),
        phrase("notme", QStringLiteral("Pas moi !")),
        phrase("believe", QStringLiteral("Je te crois")),
    };
    return list;
}

std::optional<Item> item(const QString &id)
{
    for (const auto *list : {&emojis(), &phrases()}) {
        for (const Item &candidate : *list) {
            if (candidate.id == id)
                return candidate;
        }
    }
    return std::nullopt;
}

} // namespace velmorra::IntruReaction
