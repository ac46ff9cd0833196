#include "AppGraphics.h"

#include <QQuickGraphicsConfiguration>
#include <QQuickWindow>

namespace velmorra {

void setUpAppGraphics(QQuickWindow &window)
{
    QQuickGraphicsConfiguration graphics;
    graphics.setDepthBufferFor2D(false);
    window.setGraphicsConfiguration(graphics);
}

} // namespace velmorra
