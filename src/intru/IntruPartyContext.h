#pragma once

#include <QPointer>

class QRandomGenerator;

namespace velmorra {

class Clock;
class Defaults;
class Haptics;

// What the party screens' models need of the app: the saved table lives in
// `defaults`, the engine draws from `random` and plays through `haptics`,
// the delays run on `clock`. The app makes one current before loading QML;
// tests build their own from doubles.
struct IntruPartyContext {
    Defaults *defaults = nullptr;
    Haptics *haptics = nullptr;
    Clock *clock = nullptr;
    QRandomGenerator *random = nullptr;

    static IntruPartyContext *current();
    static void setCurrent(IntruPartyContext *context);
};

} // namespace velmorra
