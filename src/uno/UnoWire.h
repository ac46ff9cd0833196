#pragma once

#include "uno/UnoCard.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace velmorra {

// Inbound frames of an online card match: {"event": {...}}. Required keys
// refuse null; optional keys take absent or null; a refused key anywhere
// drops the whole frame.
struct UnoWireSeat {
    QString userId;
    qint64 count = 0;
    qint64 score = 0;
    qint64 roundsWon = 0;
    bool saidLast = false;
    std::optional<bool> heist;
    std::optional<bool> breath;
};

struct UnoWireEvent {
    QString type;
    std::optional<qint64> seat, by, to, count, color;
    std::optional<QString> reason, won;
    std::optional<bool> accepted, timedOut, right;
    std::optional<UnoCard> attack, defense, card, proof;
};

struct UnoWireHeist {
    qint64 from = 0;
    qint64 to = 0;
    double left = 0;
};

struct UnoWireBluff {
    qint64 seat = 0;
    double left = 0;
};

struct UnoOnlineState {
    QString kind;
    qint64 seq = 0;
    QString phase;
    qint64 round = 0;
    qint64 current = 0;
    qint64 direction = 1;
    qint64 color = 0;
    QList<UnoCard> discard;
    qint64 drawCount = 0;
    QList<UnoWireSeat> seats;
    QList<UnoCard> hand;
    std::optional<QString> drawn;
    double turnLeft = 0;
    std::optional<qint64> call;
    std::optional<qint64> roundWinner;
    qint64 roundPoints = 0;
    QList<UnoWireEvent> events;
    std::optional<QStringList> ranking;
    std::optional<qint64> xp;
    std::optional<QStringList> rules;
    std::optional<qint64> pending;
    std::optional<UnoWireHeist> heist;
    std::optional<UnoWireBluff> bluff;

    bool hasEvent(const QString &type) const;
    // The last event of that type, if any.
    const UnoWireEvent *lastEvent(const QString &type) const;
};

struct UnoWireReaction {
    QString id;
    qint64 from = 0;
    std::optional<qint64> to;
    QString reaction;
};

namespace UnoWire {
// The "kind" of the frame's event, when the frame has one.
std::optional<QString> peekKind(const QByteArray &frame);
std::optional<UnoOnlineState> decodeState(const QByteArray &frame);
std::optional<UnoWireReaction> decodeReaction(const QByteArray &frame);
} // namespace UnoWire

} // namespace velmorra
