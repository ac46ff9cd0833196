#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace velmorra {

class Clock;
class Defaults;
class Haptics;
class AccountGateway;
class LiveActivityControl;
class OrientationLock;
class OrientationVeil;
class SoundPlayer;
class IntroSource;
class WindowOrientation;
class AvatarStore;

// The app's long-lived services as the shell's screen models reach them.
// main() fills one and makes it current before loading QML; tests build
// their own from doubles.
class ShellContext : public QObject {
    Q_OBJECT
public:
    explicit ShellContext(QObject *parent = nullptr) : QObject(parent) {}

    Clock *clock = nullptr;
    Defaults *defaults = nullptr;
    Haptics *haptics = nullptr;
    AccountGateway *accounts = nullptr;
    LiveActivityControl *liveActivity = nullptr;
    OrientationLock *orientation = nullptr;
    OrientationVeil *veil = nullptr;
    SoundPlayer *sound = nullptr;
    IntroSource *intro = nullptr;
    WindowOrientation *window = nullptr;
    AvatarStore *avatars = nullptr;
    // Gives back what a screen that is gone leaves behind (ScreenMemory).
    std::function<void()> releaseMemory;

    static ShellContext *current();
    static void setCurrent(ShellContext *context);

private:
    static QPointer<ShellContext> s_current;
};

} // namespace velmorra
