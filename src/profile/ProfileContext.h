#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace velmorra {

class AuthStore;
class AvatarStore;
class Clock;
class Defaults;
class Haptics;
class Push;

// What the profile screens need of the app beyond the games store: the
// account, the avatar cache, push, haptics, the clock, the defaults and
// whether there is a camera.
// main() fills one and makes it current before loading QML; tests build
// their own from doubles.
class ProfileContext : public QObject {
    Q_OBJECT
public:
    explicit ProfileContext(QObject *parent = nullptr) : QObject(parent) {}

    AuthStore *auth = nullptr;
    AvatarStore *avatars = nullptr;
    Push *push = nullptr;
    Haptics *haptics = nullptr;
    Clock *clock = nullptr;
    Defaults *defaults = nullptr;
    // Answers, once, whether the machine has a camera, unless `receiver`
    // is gone first. Without it the page asks Qt Multimedia itself.
    std::function<void(QObject *receiver, std::function<void(bool)> answer)> askForCameras;

    static ProfileContext *current();
    static void setCurrent(ProfileContext *context);

private:
    static QPointer<ProfileContext> s_current;
};

} // namespace velmorra
