#include "shell/HubSizing.h"

#include <algorithm>

namespace velmorra {

namespace {

// The unit that makes the blocks fill what the fixed parts leave, floor aside.
double fillingUnit(double height)
{
    using S = HubSizing;
    return (height - S::chromeHeight() - 3 * S::blockSpacing) / (2 * S::hero + S::pair + S::last);
}

} // namespace

double HubSizing::unitFor(double height)
{
    return std::max(fillingUnit(height), minimumUnit);
}

bool HubSizing::scrolls() const
{
    return fillingUnit(m_height) < minimumUnit;
}

void HubSizing::setHeight(double height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit changed();
}

} // namespace velmorra
