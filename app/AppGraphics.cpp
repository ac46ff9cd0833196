#include "AppGraphics.h"

#include <QByteArray>

namespace velmorra {

void setUpAppGraphics()
{
    // The one switch that reaches the window's surface and its layers too;
    // QQuickGraphicsConfiguration's depth setting covers only the window's
    // own passes.
    qputenv("QSG_NO_DEPTH_BUFFER", QByteArrayLiteral("1"));
    // Read by the default texture factory, whatever its value.
    qputenv("QSG_TRANSIENT_IMAGES", QByteArrayLiteral("1"));
}

} // namespace velmorra
