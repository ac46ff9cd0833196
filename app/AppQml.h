#pragma once

namespace velmorra {

class Clock;
class Haptics;
class QuizContext;

// Makes the C++ types behind every screen of the app known to QML; the app
// and the benches that load its screens as it does call it once.
void registerAppQml(Clock &clock, Haptics &haptics, QuizContext &quiz);

} // namespace velmorra
