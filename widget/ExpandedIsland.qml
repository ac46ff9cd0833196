import QtQuick

// The expanded island: the glowing mark, the brand word, "EN LIGNE" with
// its dot, and the label across the bottom.
Rectangle {
    id: island
    objectName: "expandedPresentation"
    property string label
    height: 12 + 44 + 8 + bottom.implicitHeight + 2 + 16
    radius: 40
    color: "black"
    border.width: 1
    border.color: Qt.rgba(LiveColors.jade.r, LiveColors.jade.g, LiveColors.jade.b, 0.35)

    Mark { x: 16 + 4; y: 12; size: 44; glow: true }
    Wordmark {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12 + (44 - height) / 2
        width: parent.width - 2 * (16 + 48 + 8) - 24
        horizontalAlignment: Text.AlignHCenter
        size: 18
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16 + 6
        y: 12 + (44 - height) / 2
        spacing: 5
        Rectangle { width: 6; height: 6; radius: 3; color: LiveColors.jade; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: "EN LIGNE"
            font.family: LiveColors.rounded
            font.pixelSize: 10
            font.weight: Font.Bold
            font.letterSpacing: 1.2
            color: LiveColors.jade
        }
    }
    Text {
        id: bottom
        objectName: "expandedLabel"
        x: 16
        y: 12 + 44 + 8 + 2
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: island.label
        font.pixelSize: 13
        font.weight: Font.Medium
        color: Qt.rgba(1, 1, 1, 0.6)
    }
}
