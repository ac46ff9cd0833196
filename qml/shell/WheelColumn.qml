import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// One wheel of the date picker; `picked(index)` when the user turns it.
Tumbler {
    id: wheel
    property var label: index => String(index)
    property int current: 0
    signal picked(int index)

    height: 150
    visibleItemCount: 5
    currentIndex: current
    onMovingChanged: if (!moving && currentIndex !== current) picked(currentIndex)
    onCurrentIndexChanged: if (!moving && currentIndex !== current) picked(currentIndex)

    // Turns by `steps` rows, round the end when the column wraps.
    function turn(steps) {
        if (steps === 0 || count === 0)
            return
        const next = wrap ? ((currentIndex + steps) % count + count) % count
                          : Math.max(0, Math.min(count - 1, currentIndex + steps))
        if (next !== current)
            picked(next)
    }

    WheelSteps {
        id: wheelSteps
        stepPixels: wheel.availableHeight / wheel.visibleItemCount
    }
    // A desktop wheel over the column turns it rather than the page around it.
    WheelHandler {
        target: null
        onWheel: event => wheel.turn(wheelSteps.take(event.angleDelta, event.pixelDelta))
    }

    delegate: KitText {
        required property int index
        text: wheel.label(index)
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
    }
    Rectangle {
        z: -1
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 34
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.08)
    }
}
