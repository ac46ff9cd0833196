#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace velmorra {

// The reactions a player can throw at the table: nine emoji, then three
// phrases. "slap" travels as a reaction kind of its own and is no item.
namespace IntruReaction {

struct Item {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString emoji READ emojiText CONSTANT)
    Q_PROPERTY(QString phrase READ phraseText CONSTANT)
public:
    QString id;
    std::optional<QString> emoji;
    std::optional<QString> phrase;

    QString emojiText() const { return emoji.value_or(QString()); }
    QString phraseText() const { return phrase.value_or(QString()); }

    friend bool operator==(const Item &, const Item &) = default;
};

inline const QString slap = QStringLiteral("slap");

const QList<Item> &emojis();
const QList<Item> &phrases();

// Emoji items first, then phrases; none for "slap" and unknown ids.
std::optional<Item> item(const QString &id);

} // namespace IntruReaction

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::IntruReaction::Item)
