#pragma once

#include "games/GamesServices.h"

#include <QObject>
#include <QPointer>

namespace velmorra {

class Api;
class Clipboard;
class Clock;
class Defaults;
class SessionToken;

// What the games universe's screens need of the app: the collaborators of a
// new games store and of the screens' models. main() fills one and makes it
// current before loading QML; tests build their own from doubles.
class HubContext : public QObject {
    Q_OBJECT
public:
    explicit HubContext(QObject *parent = nullptr) : QObject(parent) {}

    Api *api = nullptr;
    SessionToken *token = nullptr;
    Defaults *defaults = nullptr;
    Clock *clock = nullptr;
    GamesServices services;
    // Where the lobby copies the room code; none in a test that has no use for it.
    Clipboard *clipboard = nullptr;

    static HubContext *current();
    static void setCurrent(HubContext *context);

private:
    static QPointer<HubContext> s_current;
};

} // namespace velmorra
