#pragma once

#include "games/GameFamily.h"

#include <QMetaType>
#include <QString>

namespace velmorra {

// The five tabs of the games universe, in display order.
enum class GamesTab { play, friends, messages, ranking, profile };

// One page of the play tab's navigation path.
struct PlayRoute {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString gameId MEMBER gameId CONSTANT)
    Q_PROPERTY(QString family READ familyValue CONSTANT)
public:
    enum class Kind { game, family, search };
    Q_ENUM(Kind)

    Kind kind = Kind::search;
    QString gameId;                           // for `game`
    GameFamily family = GameFamily::originals; // for `family`

    static PlayRoute game(const QString &gameId) { return {Kind::game, gameId, GameFamily::originals}; }
    static PlayRoute familyPage(GameFamily family) { return {Kind::family, {}, family}; }
    static PlayRoute search() { return {Kind::search, {}, GameFamily::originals}; }

    QString familyValue() const { return kind == Kind::family ? gameFamilyValue(family) : QString(); }

    // Same page: same case and, for the cases that have one, same payload.
    friend bool operator==(const PlayRoute &a, const PlayRoute &b);
};

size_t qHash(const PlayRoute &route, size_t seed = 0);

// One page of the profile tab's navigation path.
enum class ProfileRoute { settings, personalInfo };

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::PlayRoute)
