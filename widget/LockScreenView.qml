import QtQuick

// The lock-screen presentation: the glowing mark, the brand word over the
// label, and a chevron.
Rectangle {
    id: lock
    objectName: "lockPresentation"
    property string label
    height: Math.max(40, column.implicitHeight) + 28
    radius: 22
    color: LiveColors.deep

    Row {
        x: 18
        width: parent.width - 36
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Mark { size: 40; glow: true; anchors.verticalCenter: parent.verticalCenter }
        Column {
            id: column
            width: parent.width - 40 - 14 - 14 - chevron.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Wordmark { width: parent.width; size: 17 }
            Text {
                objectName: "lockLabel"
                width: parent.width
                text: lock.label
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Qt.rgba(LiveColors.jade.r, LiveColors.jade.g, LiveColors.jade.b, 0.9)
            }
        }
        Text {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            text: "\u203A"
            font.pixelSize: 22
            font.weight: Font.Bold
            color: Qt.rgba(1, 1, 1, 0.35)
        }
    }
}
