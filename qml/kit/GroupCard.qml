import QtQuick
import Velmorra
import Velmorra.Shell

// Rows stacked on one card surface, 20 pt in from the page's sides.
Item {
    default property alias rows: column.data
    implicitHeight: column.implicitHeight

    VmCard {
        x: 20
        width: parent.width - 40
        height: column.implicitHeight
        radius: 24
        fill: VM.surface
        clip: true
        Column {
            id: column
            width: parent.width
        }
    }
}
