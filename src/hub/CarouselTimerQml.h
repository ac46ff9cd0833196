#pragma once

#include "hub/CarouselTimer.h"
#include "hub/HubContext.h"

namespace velmorra {

// The carousel timer as QML creates it: on the clock of the current
// HubContext.
class CarouselTimerQml : public CarouselTimer {
    Q_OBJECT
public:
    explicit CarouselTimerQml(QObject *parent = nullptr)
        : CarouselTimer(HubContext::current() ? HubContext::current()->clock : nullptr, parent)
    {
    }
};

} // namespace velmorra
