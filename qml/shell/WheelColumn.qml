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
