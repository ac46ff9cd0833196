#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <functional>

namespace velmorra {
class GamesStore;
}

// An online match of four seen from server seat 2 ("Toi"), played by a
// script: snapshots and reaction frames handed to the games store as the
// socket would, setting off each effect of the table in turn (a burst,
// reactions with a slap, a bluff verdict, a heist offer, a duel, a penalty
// of mine with the ONE flash), then over again. `step` names the effect on
// screen, for timing frames by effect.
class UnoEffectsScript : public QObject {
public:
    explicit UnoEffectsScript(velmorra::GamesStore &store);
    void start();
    const char *step() const;

private:
    struct Step {
        const char *name;
        int ms;
        std::function<void()> send;
    };

    void next();
    void feed(QJsonObject event);
    void sendState(QJsonObject extra);

    velmorra::GamesStore &m_store;
    QList<Step> m_steps;
    qsizetype m_at = -1;
    qint64 m_seq = 0;
    QJsonArray m_discard;
    QTimer m_timer;
};
