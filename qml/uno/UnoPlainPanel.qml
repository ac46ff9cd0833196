import QtQuick
import Velmorra
import Velmorra.Shell

// A plain full-area card over a dimmed table: a title, optional choices and
// a close button; a tap on the backdrop closes it too.
Item {
    id: panel
    property string title
    property var actions: []
    default property alias content: body.data
    signal picked(string value)
    signal closed()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.55)
        TapHandler { onTapped: panel.closed() }
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 420)
        height: column.implicitHeight + 44
        radius: 30
        color: VM.surfaceHigh
        TapHandler {}
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 68
            spacing: 14
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: panel.title
                font.pixelSize: 20
                font.weight: Font.Black
            }
            Item {
                id: body
                width: parent.width
                height: childrenRect.height
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Repeater {
                    model: panel.actions
                    delegate: UnoPill {
                        required property var modelData
                        width: 110
                        title: modelData.label
                        prominent: true
                        onClicked: panel.picked(modelData.value)
                    }
                }
            }
            UnoPill {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                title: "Fermer"
                onClicked: panel.closed()
            }
        }
    }
}
