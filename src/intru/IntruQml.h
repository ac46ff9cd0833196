#pragma once

namespace velmorra {

class Clock;
class Haptics;

// Registers the impostor screens' C++ types under "Velmorra.Intru"; the
// timelines and the countdown ring run on `clock`, the timelines' haptics
// go through `haptics`.
void registerIntruQml(Clock *clock, Haptics *haptics);

} // namespace velmorra
