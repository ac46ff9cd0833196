#pragma once

#include "games/GameMode.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace velmorra {

// What a promo card's button does to the games store.
struct PromoAction {
    Q_GADGET
    Q_PROPERTY(QString kind READ kindName CONSTANT)
    Q_PROPERTY(velmorra::GameMode game MEMBER game CONSTANT)
public:
    enum class Kind { quickMatch, openGame, createRoom, friends };
    Kind kind = Kind::friends;
    GameMode game; // unused for `friends`

    QString kindName() const;

    friend bool operator==(const PromoAction &, const PromoAction &) = default;
};

struct PromoButton {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(velmorra::PromoAction action MEMBER action CONSTANT)
public:
    QString label;
    QString symbol;
    PromoAction action;

    friend bool operator==(const PromoButton &, const PromoButton &) = default;
};

// One card of the home carousel, identified by `id` within its list.
struct PromoSlide {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString kicker MEMBER kicker CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString visual READ visualName CONSTANT)
    Q_PROPERTY(velmorra::PromoButton primary MEMBER primary CONSTANT)
    Q_PROPERTY(bool hasSecondary READ hasSecondary CONSTANT)
    Q_PROPERTY(velmorra::PromoButton secondary READ secondaryButton CONSTANT)
    Q_PROPERTY(int titlePointSize READ titlePointSize CONSTANT)
    Q_PROPERTY(bool showsOnlinePill READ showsOnlinePill CONSTANT)
public:
    enum class Visual { knight, unoCards, rings, friends };

    QString id;
    QString kicker;
    QString title;
    QString subtitle;
    Visual visual = Visual::knight;
    PromoButton primary;
    std::optional<PromoButton> secondary;

    QString visualName() const;
    bool hasSecondary() const { return secondary.has_value(); }
    PromoButton secondaryButton() const { return secondary.value_or(PromoButton{}); }
    // 30 pt under 9 characters, else 24 pt.
    int titlePointSize() const;
    // The friends-online pill rides on the two game cards only.
    bool showsOnlinePill() const { return visual == Visual::knight || visual == Visual::unoCards; }

    // The cards for the featured game, offered to `players` players: four,
    // or three when the featured game is the card game.
    static QList<PromoSlide> slides(const GameMode &featured, int players);

    friend bool operator==(const PromoSlide &, const PromoSlide &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::PromoAction)
Q_DECLARE_METATYPE(velmorra::PromoButton)
Q_DECLARE_METATYPE(velmorra::PromoSlide)
