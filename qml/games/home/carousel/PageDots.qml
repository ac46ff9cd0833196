import QtQuick
import Velmorra

// One dot per card under the carousel; the current one is a wider, brighter
// capsule.
Row {
    id: dots
    property int count: 0
    property int current: 0

    spacing: 6
    Accessible.ignored: true

    Repeater {
        model: dots.count
        delegate: Rectangle {
            required property int index
            readonly property bool on: index === dots.current
            objectName: "pageDot" + index
            width: on ? 18 : 6
            height: 6
            radius: 3
            color: Qt.rgba(1, 1, 1, on ? 0.9 : 0.22)
            Behavior on width { Spring { response: 0.35; dampingFraction: 1 } }
            Behavior on color { ColorAnimation { duration: 200 } }
        }
    }
}
