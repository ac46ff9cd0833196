#pragma once

#include "RecordingCredit.h"
#include "core/TestClock.h"
#include "intru/IntruWire.h"
#include "referees/IntruReferee.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace velmorra::server::testing {

// The user id of the person at `seat` of a table of humans().
inline QString user(int seat)
{
    return QString::number(seat + 1);
}

inline QList<MatchStarts::Seat> humans(int count)
{
    QList<MatchStarts::Seat> out;
    for (int i = 0; i < count; ++i)
        out.append({user(i), QStringLiteral("Joueur %1").arg(i + 1), false});
    return out;
}

inline Wire::Settings settings(const QString &mode, const QStringList &rules = {}, int rounds = 1)
{
    Wire::Settings out;
    out.rounds = rounds;
    out.seconds = 15;
    out.theme = QStringLiteral("all");
    out.mode = mode;
    out.rules = rules;
    return out;
}

// One pair only, so that every round's words are known.
inline QList<IntruPair> onePair()
{
    return {{QStringLiteral("p-1"), QStringLiteral("lieux"), QStringLiteral("Piscine"), QStringLiteral("Baignoire")}};
}

// A referee on virtual time whose sent events and credits the test reads.
struct IntruRig {
    IntruRig(QList<MatchStarts::Seat> seats, Wire::Settings settings, quint32 seed = 7,
             QList<IntruPair> pairs = onePair())
        : random(seed),
          referee(
              IntruReferee::Setup{QStringLiteral("m-1"), std::move(seats), std::move(settings), std::move(pairs)},
              clock, random, [this](const QString &userId, const QJsonObject &event) { sent.append({userId, event}); },
              recordingCredit(credited))
    {
    }

    // Through the deal, to the first clue turn.
    void open()
    {
        referee.start();
        clock.advance(IntruReferee::LaunchDelayMs + IntruReferee::DealMs);
    }

    // Frames of that kind sent to that user, in order.
    QList<QJsonObject> to(const QString &userId, const QString &kind = QStringLiteral("state")) const
    {
        QList<QJsonObject> out;
        for (const auto &[id, event] : sent) {
            if (id == userId && event.value("kind").toString() == kind)
                out.append(event);
        }
        return out;
    }

    QJsonObject last(const QString &userId) const
    {
        const auto states = to(userId);
        return states.isEmpty() ? QJsonObject() : states.last();
    }

    QStringList notices(const QString &userId) const
    {
        QStringList out;
        for (const auto &frame : to(userId, QStringLiteral("notice")))
            out.append(frame.value("text").toString());
        return out;
    }

    TestClock clock;
    QRandomGenerator random;
    QList<QPair<QString, QJsonObject>> sent;
    QList<QList<IntruReferee::Standing>> credited;
    IntruReferee referee;
};

// What the app's engine decodes of a frame: none when it would drop it.
inline std::optional<IntruWire::Frame> decoded(const QJsonObject &event)
{
    return IntruWire::decode(QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("match")},
                                                       {QStringLiteral("event"), event}})
                                 .toJson(QJsonDocument::Compact));
}

} // namespace velmorra::server::testing
