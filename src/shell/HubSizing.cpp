#include "shell/HubSizing.h"

#include <algorithm>

namespace velmorra {

double HubSizing::unitFor(double height)
{
    const double unit = (height - chromeHeight - 3 * blockSpacing) / (2 * hero + pair + last);
    return std::max(unit, minimumUnit);
}

void HubSizing::setHeight(double height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit changed();
}

} // namespace velmorra
