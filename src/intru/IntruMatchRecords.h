/*
 * Defines the plain value records that carry match state from the engine to C++ views and QML.
 * Each is a gadget with public fields, constant properties and memberwise equality. Optional
 * fields stay optional in C++ and pass through small getters that flatten them to a plain value
 * for QML. Seats are referred to by number throughout, so clues, votes, guesses and reactions make
 * sense only next to the seat list they came with.
 */
#pragma once

#include "intru/IntruRole.h"

#include <QMetaType>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmorra {

// What the online impostor engine publishes of the server's frames. Optional
// fields read as "" or false in QML, with a has… companion where it matters.

struct IntruSeat {
    // A gadget has no change signals, so QML sees a new state only when the engine publishes a new
    // record. The role and word properties use getters because their fields are optional.
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool isMe MEMBER isMe CONSTANT)
    Q_PROPERTY(bool alive MEMBER alive CONSTANT)
    Q_PROPERTY(bool gone MEMBER gone CONSTANT)
    Q_PROPERTY(int score MEMBER score CONSTANT)
    Q_PROPERTY(int gain MEMBER gain CONSTANT)
    Q_PROPERTY(QString role READ roleText CONSTANT)
    Q_PROPERTY(QString word READ wordText CONSTANT)
    Q_PROPERTY(bool voted MEMBER voted CONSTANT)
public:
    // Also used as a position in the engine's seat list, so the two must stay equal.
    int index = 0;
    QString userId;
    QString name;
    bool isMe = false;
    bool alive = true;
    bool gone = false;
    int score = 0;
    int gain = 0;
    std::optional<IntruRole> role;
    std::optional<QString> word;
    bool voted = false;

    QString roleText() const { return role ? rawValue(*role) : QString(); }
    QString wordText() const { return word.value_or(QString()); }

    // Compares the optionals themselves: an unset word and an empty word differ here, though
    // wordText returns "" for both.
    friend bool operator==(const IntruSeat &, const IntruSeat &) = default;
};

// What one seat gave in one cycle. A pass is a record as well, marked by its flag rather than by
// missing text.
struct IntruClue {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(int seat MEMBER seat CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(int cycle MEMBER cycle CONSTANT)
    Q_PROPERTY(bool pass MEMBER pass CONSTANT)
public:
    int seat = 0;
    QString text;
    int cycle = 0;
    bool pass = false;

    // Cycle 2, seat 3 gives "2-3". It is unique only while a seat has at most one clue per cycle.
    QString id() const { return QStringLiteral("%1-%2").arg(cycle).arg(seat); }

    friend bool operator==(const IntruClue &, const IntruClue &) = default;
};

// Both ends are seat indices; the view turns them into the two points of an arrow.
struct IntruVote {
    Q_GADGET
    Q_PROPERTY(int from MEMBER from CONSTANT)
    Q_PROPERTY(int to MEMBER to CONSTANT)
public:
    int from = 0;
    int to = 0;

    friend bool operator==(const IntruVote &, const IntruVote &) = default;
};

// The defaults describe a real seat and a real role, so "nobody eliminated" cannot be read from
// the fields. The holder must express it, as the view does by testing eliminated() first.
struct IntruElimination {
    Q_GADGET
    Q_PROPERTY(int seat MEMBER seat CONSTANT)
    Q_PROPERTY(QString role READ roleText CONSTANT)
    Q_PROPERTY(int votes MEMBER votes CONSTANT)
public:
    int seat = 0;
    IntruRole role = IntruRole::civil;
    int votes = 0;

    QString roleText() const { return rawValue(role); }

    friend bool operator==(const IntruElimination &, const IntruElimination &) = default;
};

// The two optionals encode the stages of a guess: no text, then text, then a verdict.
struct IntruGuess {
    Q_GADGET
    Q_PROPERTY(int seat MEMBER seat CONSTANT)
    Q_PROPERTY(bool typed READ typed CONSTANT)
    Q_PROPERTY(QString text READ textOrEmpty CONSTANT)
    Q_PROPERTY(bool judged READ judged CONSTANT)
    Q_PROPERTY(bool right READ isRight CONSTANT)
public:
    int seat = 0;
    std::optional<QString> text; // none while the guesser is still to type
    std::optional<bool> right;   // none until the server has judged

    bool typed() const { return text.has_value(); }
    QString textOrEmpty() const { return text.value_or(QString()); }
    bool judged() const { return right.has_value(); }
    // False means either wrong or not judged yet, so check judged before showing a verdict.
    bool isRight() const { return right.value_or(false); }

    friend bool operator==(const IntruGuess &, const IntruGuess &) = default;
};

struct IntruRoundResult {
    Q_GADGET
    Q_PROPERTY(QString winner READ winnerText CONSTANT)
    Q_PROPERTY(QString by MEMBER by CONSTANT)
    Q_PROPERTY(QString civil MEMBER civil CONSTANT)
    Q_PROPERTY(QString intrus READ intrusText CONSTANT)
    Q_PROPERTY(QString theme MEMBER theme CONSTANT)
public:
    IntruTeam winner = IntruTeam::civils;
    QString by; // the server's text, stored as received
    QString civil;
    // QML gets "" when this is unset and cannot tell that from an empty text.
    std::optional<QString> intrus;
    QString theme; // theme id

    QString winnerText() const { return rawValue(winner); }
    QString intrusText() const { return intrus.value_or(QString()); }

    friend bool operator==(const IntruRoundResult &, const IntruRoundResult &) = default;
};

// A reaction on show until its own timer removes it.
struct IntruShownReaction {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(int from MEMBER from CONSTANT)
    Q_PROPERTY(int to READ toOrNone CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
public:
    QString id;
    int from = 0;
    std::optional<int> to;
    QString kind; // a reaction item id, or "slap"

    // Seat 0 is a real target, so a missing one is reported as -1.
    int toOrNone() const { return to.value_or(-1); }

    friend bool operator==(const IntruShownReaction &, const IntruShownReaction &) = default;
};

// The last clue or pass, shown as a speech bubble.
struct IntruSpoken {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id CONSTANT)
    Q_PROPERTY(int seat MEMBER seat CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool pass MEMBER pass CONSTANT)
public:
    QUuid id;
    int seat = 0;
    QString text;
    bool pass = false;

    // The id takes part in the comparison, so the same seat saying the same words under a new id
    // counts as a new bubble.
    friend bool operator==(const IntruSpoken &, const IntruSpoken &) = default;
};

} // namespace velmorra

// These stand outside the namespace, with qualified names, because the macro specialises a Qt
// template at global scope. They let the records travel inside a QVariant.
Q_DECLARE_METATYPE(velmorra::IntruSeat)
Q_DECLARE_METATYPE(velmorra::IntruClue)
Q_DECLARE_METATYPE(velmorra::IntruVote)
Q_DECLARE_METATYPE(velmorra::IntruElimination)
Q_DECLARE_METATYPE(velmorra::IntruGuess)
Q_DECLARE_METATYPE(velmorra::IntruRoundResult)
Q_DECLARE_METATYPE(velmorra::IntruShownReaction)
Q_DECLARE_METATYPE(velmorra::IntruSpoken)
