import QtQuick
import Velmorra
import Velmorra.Shell

// The brand row: globe and wordmark on the leading side, `trailing` at the
// trailing end. The wordmark carries its own air: 20 pt of it reach back over
// the gap after the globe and 16 pt past its end.
Item {
    id: bar
    property Item trailing: null

    implicitHeight: 48
    height: implicitHeight

    Image {
        id: globe
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        source: Art.url("Globe")
        sourceSize: Qt.size(64, 64)
        fillMode: Image.PreserveAspectFit
    }
    Image {
        objectName: "wordmark"
        x: globe.x + globe.width + 10 - 20
        anchors.verticalCenter: parent.verticalCenter
        height: 48
        width: implicitWidth > 0 ? implicitWidth * 48 / implicitHeight : 0
        source: Art.url("Wordmark")
        sourceSize.height: 96
        fillMode: Image.PreserveAspectFit
    }
    Item {
        id: slot
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
    onTrailingChanged: if (trailing) trailing.parent = slot
    Component.onCompleted: if (trailing) trailing.parent = slot
}
