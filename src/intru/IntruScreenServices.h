#pragma once

#include <QJsonObject>

#include <functional>

namespace velmorra {

class Clock;
class Haptics;

// What the online impostor screen needs of the app besides its match and
// the games store. The app fills one and makes it current before loading
// QML; tests build their own.
struct IntruScreenServices {
    Clock *clock = nullptr;
    Haptics *haptics = nullptr;
    // The shared realtime send; says whether the frame went (not while the
    // socket is down, opening or not greeted yet).
    std::function<bool(const QJsonObject &frame)> send;

    static IntruScreenServices *current();
    static void setCurrent(IntruScreenServices *services);
};

} // namespace velmorra
