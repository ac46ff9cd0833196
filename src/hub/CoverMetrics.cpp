#include "hub/CoverMetrics.h"

#include <algorithm>

namespace velmorra {

CoverMetrics CoverMetrics::of(qreal size)
{
    CoverMetrics m;
    m.size = size;
    m.tileBorder = std::max(0.014 * size, 0.8);
    m.shadowOpacity = size > darkShadowAbove ? 0.35 : 0.2;
    m.showsDetails = size >= detailsFrom;
    // The masks card is 0.42 of the cover wide; its border is 0.02 of that.
    m.masksBorder = std::max(0.02 * 0.42 * size, 0.8);
    m.answerBorder = std::max(0.01 * size, 0.6);
    return m;
}

} // namespace velmorra
