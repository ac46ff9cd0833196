/*
 * Builds the JSON a server would send, from single cards and seats up to a whole match state. The
 * state builder fills every key with a default made by the smaller builders, and a test passes
 * only the keys it cares about. Events are built separately and go into the state's events array.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>

// Builders of server frames for an online table of four: in server order
// Ana (0), Bob (1), Toi (2), Cleo (3).
namespace unosnap {

inline const QStringList serverNames{"Ana", "Bob", "Toi", "Cleo"};

// A negative colour leaves the key out altogether instead of writing -1 or null.
inline QJsonObject cardJ(const QString &id, const QString &f, int c = -1)
{
    QJsonObject o{{"id", id}, {"f", f}};
    if (c >= 0)
        o.insert("c", c);
    return o;
}

inline QJsonObject seatJ(const QString &userId, int count, int score = 0)
{
    return {{"userId", userId}, {"count", count}, {"score", score}, {"roundsWon", 0}, {"saidLast", false}};
}

inline QJsonArray seatsJ(QList<int> counts = {5, 5, 3, 5})
{
    QJsonArray seats;
    for (int i = 0; i < counts.size(); ++i)
        seats.append(seatJ(QStringLiteral("u%1").arg(i), counts.at(i)));
    return seats;
}

// Three cards give h0 to h2, numbered 1 to 3 in colours 0 to 2; the colour wraps after four cards.
inline QJsonArray myHand(int count = 3)
{
    QJsonArray hand;
    for (int i = 0; i < count; ++i)
        hand.append(cardJ(QStringLiteral("h%1").arg(i), QString::number(i + 1), i % 4));
    return hand;
}

// A valid snapshot; `extra` overrides or adds keys.
inline QJsonObject state(qint64 seq, const QJsonObject &extra = {})
{
    QJsonObject s{{"kind", "state"},
                  {"seq", seq},
                  {"phase", "playing"},
                  {"round", 1},
                  {"current", 1},
                  {"direction", 1},
                  {"color", 0},
                  {"discard", QJsonArray{cardJ("d0", "5", 0)}},
                  {"drawCount", 50},
                  {"seats", seatsJ()},
                  {"hand", myHand()},
                  {"turnLeft", 10},
                  {"roundPoints", 0},
                  {"events", QJsonArray{}}};
    // Replaces whole values: an `extra` with seats must bring the full array, since nested objects
    // are not merged.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

inline QJsonObject ev(const QString &type, const QJsonObject &extra = {})
{
    QJsonObject e{{"type", type}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

} // namespace unosnap
