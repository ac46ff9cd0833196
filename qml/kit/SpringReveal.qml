import QtQuick
import Velmorra
import Velmorra.Shell

// Holds one block of a page that comes and goes: it grows from nothing while
// fading in and sliding down into place, and leaves the same way back, so the
// blocks below glide instead of jumping.
Item {
    id: reveal
    property bool shown: false
    property real response: 0.5
    property real dampingFraction: 0.85
    default property alias content: holder.data
    readonly property real contentHeight: holder.childrenRect.height

    implicitHeight: shown ? contentHeight : 0
    height: implicitHeight
    visible: height > 0.5 || shown
    opacity: shown ? 1 : 0
    clip: true

    Behavior on height { Spring { response: reveal.response; dampingFraction: reveal.dampingFraction } }
    Behavior on opacity { NumberAnimation { duration: SpringCurve.duration(reveal.response, reveal.dampingFraction) } }

    Item {
        id: holder
        width: parent.width
        height: reveal.contentHeight
        y: reveal.shown ? 0 : -16
        Behavior on y { Spring { response: reveal.response; dampingFraction: reveal.dampingFraction } }
    }
}
