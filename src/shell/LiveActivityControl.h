#pragma once

namespace velmorra {

// Starting and ending the app's Live Activity, as the app entry and the
// application delegate drive it.
class LiveActivityControl {
public:
    virtual ~LiveActivityControl() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Blocks for at most 2 s while the activities end.
    virtual void stopAndWait() = 0;
};

} // namespace velmorra
