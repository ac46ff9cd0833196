#pragma once

#include "uno/UnoCard.h"
#include "uno/UnoPlay.h"

#include <QDateTime>
#include <QUuid>
#include <QVariant>

namespace velmorra {

// How the table should animate the state change that comes with it: a spring
// (response, damping fraction) or a timed curve ("easeInOut", "easeOut"), or
// "none".
struct UnoAnimationHint {
    Q_GADGET
    Q_PROPERTY(QString curve MEMBER curve)
    Q_PROPERTY(double duration MEMBER duration)
    Q_PROPERTY(double response MEMBER response)
    Q_PROPERTY(double damping MEMBER damping)
public:
    QString curve = QStringLiteral("none");
    double duration = 0;
    double response = 0;
    double damping = 0;

    static UnoAnimationHint spring(double response, double damping)
    {
        return {QStringLiteral("spring"), 0, response, damping};
    }
    static UnoAnimationHint easeInOut(double seconds) { return {QStringLiteral("easeInOut"), seconds, 0, 0}; }
    static UnoAnimationHint easeOut(double seconds) { return {QStringLiteral("easeOut"), seconds, 0, 0}; }
    static UnoAnimationHint none() { return {}; }
    // Card moves.
    static UnoAnimationHint move() { return spring(0.62, 0.84); }
    friend bool operator==(const UnoAnimationHint &, const UnoAnimationHint &) = default;
};

// One seat at the table; index 0 is always the local player ("Toi").
struct UnoSeat {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(int score MEMBER score)
    Q_PROPERTY(int roundsWon MEMBER roundsWon)
    Q_PROPERTY(bool saidLast MEMBER saidLast)
    Q_PROPERTY(bool heistReady MEMBER heistReady)
    Q_PROPERTY(bool breathReady MEMBER breathReady)
public:
    QString id;
    QList<UnoCard> hand;
    int score = 0;
    int roundsWon = 0;
    bool saidLast = false;
    bool heistReady = true;
    bool breathReady = true;

    int count() const { return int(hand.size()); }
    int handPoints() const { return UnoPlay::handPoints(hand); }
    friend bool operator==(const UnoSeat &, const UnoSeat &) = default;
};

struct UnoBurst {
    Q_GADGET
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(int tint READ tintIndex)
public:
    QUuid id = QUuid::createUuid();
    QString text;
    QString symbol;
    std::optional<UnoColor> tint;
    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    int tintIndex() const { return tint ? int(*tint) : -1; }
    friend bool operator==(const UnoBurst &, const UnoBurst &) = default;
};

struct UnoPenaltyFx {
    Q_GADGET
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(int seat MEMBER seat)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QString reason MEMBER reason)
public:
    QUuid id = QUuid::createUuid();
    int seat = 0;
    int count = 0;
    QString reason;
    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    friend bool operator==(const UnoPenaltyFx &, const UnoPenaltyFx &) = default;
};

struct UnoOneFx {
    Q_GADGET
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(int seat MEMBER seat)
public:
    QUuid id = QUuid::createUuid();
    int seat = 0;
    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    friend bool operator==(const UnoOneFx &, const UnoOneFx &) = default;
};

// A pending hand-swap offer (online), in local seats.
struct UnoHeistOffer {
    Q_GADGET
    Q_PROPERTY(int from MEMBER from)
    Q_PROPERTY(int to MEMBER to)
public:
    int from = 0;
    int to = 0;
    qint64 until = 0; // monotonic ms of the engine's clock
    friend bool operator==(const UnoHeistOffer &, const UnoHeistOffer &) = default;
};

// An open bluff-accusation window (online), in local seats.
struct UnoBluffWindow {
    Q_GADGET
    Q_PROPERTY(int seat MEMBER seat)
public:
    int seat = 0;
    qint64 until = 0; // monotonic ms of the engine's clock
    friend bool operator==(const UnoBluffWindow &, const UnoBluffWindow &) = default;
};

struct UnoDuel {
    Q_GADGET
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(int by MEMBER by)
    Q_PROPERTY(int seat MEMBER seat)
    Q_PROPERTY(velmorra::UnoCard attack MEMBER attack)
    Q_PROPERTY(velmorra::UnoCard defense MEMBER defense)
    Q_PROPERTY(bool defenderWins MEMBER defenderWins)
public:
    QUuid id = QUuid::createUuid();
    int by = 0;
    int seat = 0;
    UnoCard attack;
    UnoCard defense;
    bool defenderWins = false;
    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    friend bool operator==(const UnoDuel &, const UnoDuel &) = default;
};

struct UnoVerdict {
    Q_GADGET
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(int accuser MEMBER accuser)
    Q_PROPERTY(int accused MEMBER accused)
    Q_PROPERTY(bool right MEMBER right)
    // A card, or undefined when there is none.
    Q_PROPERTY(QVariant proof READ proofValue)
    Q_PROPERTY(QVariant top READ topValue)
    Q_PROPERTY(int color READ colorIndex)
    Q_PROPERTY(int loser MEMBER loser)
    Q_PROPERTY(int count MEMBER count)
public:
    QUuid id = QUuid::createUuid();
    int accuser = 0;
    int accused = 0;
    bool right = false;
    std::optional<UnoCard> proof;
    std::optional<UnoCard> top;
    UnoColor color = UnoColor::coral;
    int loser = 0;
    int count = 4;
    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    QVariant proofValue() const { return proof ? QVariant::fromValue(*proof) : QVariant(); }
    QVariant topValue() const { return top ? QVariant::fromValue(*top) : QVariant(); }
    int colorIndex() const { return int(color); }
    friend bool operator==(const UnoVerdict &, const UnoVerdict &) = default;
};

struct UnoSeatReaction {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(int from MEMBER from)
    Q_PROPERTY(int to READ toSeat)
    Q_PROPERTY(QString kind MEMBER kind)
public:
    QString id;
    int from = 0;
    std::optional<int> to;
    QString kind;
    int toSeat() const { return to.value_or(-1); }
    friend bool operator==(const UnoSeatReaction &, const UnoSeatReaction &) = default;
};

} // namespace velmorra
