import QtQuick
import Velmorra

// Shakes its content sideways: each step of `shakes` from n to n + 1 swings
// 9 pt three half-times, first to the right when n is even, and ends at rest.
Item {
    id: shake
    property real shakes: 0
    default property alias content: holder.data

    implicitHeight: holder.childrenRect.height
    Behavior on shakes { NumberAnimation { duration: 400; easing.type: Easing.Linear } }

    Item {
        id: holder
        width: parent.width
        height: parent.height
        x: 9 * Math.sin(Math.PI * 3 * shake.shakes)
    }
}
