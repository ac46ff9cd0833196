import QtQuick
import Velmorra
import Velmorra.Shell

// Rows on one card surface, 20 pt in from the page's sides, made only as the
// page's scroll view shows them (`PageListView`). A delegate draws the
// hairline above itself, in the 1 pt gap between rows, when its index is
// above 0.
Item {
    id: card
    property alias scroll: list.scroll
    property alias rows: list.rows
    property alias delegate: list.delegate
    property alias rowHeight: list.rowHeight
    property alias fill: face.fill
    readonly property alias view: list

    implicitHeight: list.fullHeight

    VmCard {
        id: face
        x: 20
        width: parent.width - 40
        height: list.fullHeight
        radius: 24
        fill: VM.surface
        clip: true

        PageListView {
            id: list
            width: parent.width
            spacing: 1
        }
    }
}
