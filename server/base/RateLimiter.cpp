/*
 * Instantiates the limiter here for both key types, since the header declares them extern.
 */
#include "base/RateLimiter.h"

namespace velmorra::server {

template class KeyedRateLimiter<qint64>;
template class KeyedRateLimiter<QString>;

} // namespace velmorra::server
