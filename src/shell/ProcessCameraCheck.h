#pragma once

#include <QString>

#include <functional>

class QObject;

namespace velmorra {

class Clock;

// Whether the machine has a camera, asked of the media process (app/media):
// asking Qt Multimedia in the app would load the media framework into it for
// good (some ten megabytes) for a yes or no. `answer` is called once, with
// false where the process cannot tell within the time below, and never once
// `receiver` is gone; the process goes with the receiver.
void askForCameras(Clock &clock, const QString &program, QObject *receiver, std::function<void(bool)> answer);

// The media framework takes a second or two to load on a busy machine.
inline constexpr int cameraAnswerTimeoutMs = 4000;

} // namespace velmorra
