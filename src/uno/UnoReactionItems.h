#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace velmorra {

// One entry of the card game's reaction catalogue: its id is the reaction
// kind that travels to and from the server; it shows either an emoji or a
// phrase.
struct UnoReactionItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString emoji MEMBER emoji)
    Q_PROPERTY(QString phrase MEMBER phrase)
    Q_PROPERTY(bool isEmoji READ isEmoji)
public:
    QString id;
    QString emoji;  // empty for a phrase
    QString phrase; // empty for an emoji
    bool isEmoji() const { return !emoji.isEmpty(); }
    friend bool operator==(const UnoReactionItem &, const UnoReactionItem &) = default;
};

namespace UnoReaction {
// Nine emoji, then four phrases, in the order the picker shows them.
const QList<UnoReactionItem> &emojis();
const QList<UnoReactionItem> &phrases();
// The first item with exactly this id, emoji first; "slap" is none.
std::optional<UnoReactionItem> item(const QString &id);
} // namespace UnoReaction

} // namespace velmorra
