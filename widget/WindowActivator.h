#pragma once

#include <QtGlobal>

namespace velmorra {

// Asks the desktop to raise and focus a window of another program.
class WindowActivator {
public:
    virtual ~WindowActivator() = default;
    virtual void activate(quint64 windowId) = 0;
};

} // namespace velmorra
