#pragma once

#include "games/GameMode.h"
#include "games/MatchSettings.h"

#include <QMetaType>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace velmorra {

// Everything an engine screen is started with. Each configuration gets a
// fresh UUID, so two built from the same event are different values.
struct MatchConfig {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(velmorra::GameMode game MEMBER game CONSTANT)
    Q_PROPERTY(QStringList players MEMBER players CONSTANT)
    Q_PROPERTY(velmorra::MatchSettings settings MEMBER settings CONSTANT)
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString matchId READ matchIdText CONSTANT)
    Q_PROPERTY(QStringList playerIDs MEMBER playerIDs CONSTANT)
    Q_PROPERTY(bool isOnline MEMBER isOnline CONSTANT)
public:
    // Where a match comes from; `daily` also grants the daily bonus.
    enum class Kind { quick, room, daily };
    Q_ENUM(Kind)

    QUuid id = QUuid::createUuid();
    GameMode game;
    QStringList players; // display names in seat order, "Toi" for the local user
    MatchSettings settings;
    Kind kind = Kind::quick;
    std::optional<QString> matchID; // routes the match's realtime events
    QStringList playerIDs;          // account ids, in the order of `players`
    bool isOnline = false;

    // The standard 36-character text form, upper case.
    QString idText() const;
    QString matchIdText() const { return matchID.value_or(QString()); }

    friend bool operator==(const MatchConfig &, const MatchConfig &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::MatchConfig)
