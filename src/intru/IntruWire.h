#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmorra::IntruWire {

// The records of one realtime "match" frame of an impostor match, as sent.
// Only "kind" is required at the top; null counts as absent everywhere else.
// Integers stay 64-bit here: the engine decides what a seat number means.

struct Seat {
    QString userId;
    QString name;
    bool alive = false;
    bool gone = false;
    qint64 score = 0;
    qint64 gain = 0;
    bool voted = false;
    std::optional<QString> role;
    std::optional<QString> word;
};

struct Clue {
    qint64 seat = 0;
    QString text;
    qint64 cycle = 0;
    bool pass = false;
};

struct Vote {
    qint64 from = 0;
    qint64 to = 0;
};

struct Mix {
    qint64 intrus = 0;
    qint64 fantome = 0;
};

struct Elimination {
    qint64 seat = 0;
    QString role;
    qint64 votes = 0;
};

struct Guess {
    qint64 seat = 0;
    std::optional<QString> text;
    std::optional<bool> right;
};

struct Result {
    QString winner;
    QString by;
    QString civil;
    std::optional<QString> intrus;
    QString theme;
};

struct Event {
    QString type;
    std::optional<qint64> seat;
    std::optional<QString> text;
    std::optional<bool> right;
    std::optional<QString> winner;
};

struct Frame {
    QString kind; // "state", "reaction", "notice"
    std::optional<qint64> seq;
    std::optional<QString> phase;
    std::optional<qint64> round;
    std::optional<qint64> rounds;
    std::optional<qint64> cycle;
    std::optional<double> seconds;
    std::optional<QString> mode;
    std::optional<QStringList> rules;
    std::optional<QString> pairTheme;
    std::optional<Mix> mix;
    std::optional<qint64> me;
    std::optional<QString> word;
    std::optional<QString> role;
    std::optional<QList<Seat>> seats;
    std::optional<qint64> speaker;
    std::optional<QList<qint64>> order;
    std::optional<QList<Clue>> clues;
    std::optional<QList<Vote>> votes;
    std::optional<QList<qint64>> candidates;
    std::optional<Elimination> eliminated;
    std::optional<Guess> guess;
    std::optional<Result> result;
    std::optional<double> left;
    std::optional<QList<Event>> events;
    std::optional<QStringList> ranking;
    std::optional<qint64> xp;
    std::optional<QString> id;
    std::optional<qint64> from;
    std::optional<qint64> to;
    std::optional<QString> reaction;
    std::optional<QString> text;
};

// The bytes of one frame {"event": {...}}; none when anything in it fails to
// decode (bad JSON, no "event" or "kind", a key of the wrong type at any depth).
std::optional<Frame> decode(const QByteArray &bytes);

} // namespace velmorra::IntruWire
