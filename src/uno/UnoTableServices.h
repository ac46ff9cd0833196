#pragma once

#include <QJsonObject>

#include <functional>

namespace velmorra {

class Clock;
class Haptics;

// What the card table needs of the app besides its match and the games
// store: the clock, haptics, the realtime send and the window's orientation.
// The app fills one and makes it current before loading QML; tests build
// their own.
struct UnoTableServices {
    Clock *clock = nullptr;
    Haptics *haptics = nullptr;
    // The shared realtime send; says whether the frame went.
    std::function<bool(const QJsonObject &frame)> send;
    // Locks the orientation to landscape (true) or portrait (false).
    std::function<void(bool landscape)> lock;
    // Turns the window, then runs `whenTurned` under the veil.
    std::function<void(bool toLandscape, std::function<void()> whenTurned)> turn;

    static UnoTableServices *current();
    static void setCurrent(UnoTableServices *services);
};

} // namespace velmorra
