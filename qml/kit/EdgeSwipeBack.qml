import QtQuick
import Velmorra

// A swipe from the leading edge that goes back one page. Lay it over a page
// with `enabled` only while there is a page to go back from.
Item {
    id: swipe
    property real edgeWidth: 24
    property real threshold: 80
    signal triggered()

    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.left: parent ? parent.left : undefined
    width: edgeWidth
    z: 100

    DragHandler {
        id: drag
        target: null
        enabled: swipe.enabled
        yAxis.enabled: false
        onActiveChanged: {
            if (!active && translation.x > swipe.threshold)
                swipe.triggered()
        }
    }
}
