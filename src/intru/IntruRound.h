#pragma once

#include "intru/IntruMix.h"
#include "intru/IntruRole.h"

#include <QList>
#include <QStringList>

#include <optional>

class QRandomGenerator;

namespace velmorra {

// The rules of one impostor round that the party and the server's referee
// share: the deal, what each player is told, the speaking order, the
// last-chance guess, the win check and the points.
namespace IntruRound {

// The roles of a table of `players` seats for `mix`, shuffled.
QList<IntruRole> deal(const IntruMix &mix, int players, QRandomGenerator &random);

// The role a player is told: a Fantôme always, everyone under "aware".
std::optional<IntruRole> knownRole(IntruRole role, const QStringList &rules);

// Whether an eliminated player gets a last-chance guess: a Fantôme always,
// an impostor under "lastword".
bool guesses(IntruRole role, const QStringList &rules);

// The living seats from `starter` on, turned so that a Fantôme never opens.
// `roles` and `alive` are indexed by seat.
QList<int> speakingOrder(int starter, const QList<IntruRole> &roles, const QList<bool> &alive);

// The next living seat after `starter`; `starter` itself when nobody lives.
int nextStarter(int starter, const QList<bool> &alive);

// The team that has won, or none while the round goes on.
std::optional<IntruTeam> winner(int aliveCivils, int aliveOthers);

// What one player earns when `team` wins the round.
int gain(IntruRole role, bool alive, IntruTeam team, bool isGuesser);

// Standings: score descending, then rounds won descending.
bool ranksBefore(int scoreA, int winsA, int scoreB, int winsB);

} // namespace IntruRound

} // namespace velmorra
