#pragma once

#include "games/GamesServices.h"

#include <QObject>
#include <QPointer>

namespace velmorra {

class Api;
class Clock;
class Defaults;
class SessionToken;

// What the games universe's screens need of the app: the collaborators of a
// new games store and the motion preference. main() fills one and makes it
// current before loading QML; tests build their own from doubles.
class HubContext : public QObject {
    Q_OBJECT
    // The system's Reduce Motion switch: the screens leave out the movements
    // that play by themselves (the carousel's auto-advance).
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
public:
    explicit HubContext(QObject *parent = nullptr) : QObject(parent) {}

    Api *api = nullptr;
    SessionToken *token = nullptr;
    Defaults *defaults = nullptr;
    Clock *clock = nullptr;
    GamesServices services;

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);

    // A desktop has no Reduce Motion switch: VELMORRA_REDUCE_MOTION=1 in the
    // environment stands in for it, read once at launch.
    static constexpr auto reduceMotionVariable = "VELMORRA_REDUCE_MOTION";
    static bool reduceMotionFromEnvironment();

    static HubContext *current();
    static void setCurrent(HubContext *context);

signals:
    void reduceMotionChanged();

private:
    bool m_reduceMotion = false;
    static QPointer<HubContext> s_current;
};

} // namespace velmorra
