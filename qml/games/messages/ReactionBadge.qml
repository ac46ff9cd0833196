import QtQuick
import Velmorra
import Velmorra.Shell

// A message's reactions side by side in a capsule, neither grouped nor
// counted, ringed so it stands out against the bubble it overlaps.
Rectangle {
    id: badge
    property var reactions: []

    width: emojis.implicitWidth + 14
    height: 24
    radius: 12
    color: VM.surfaceHigh
    border.width: 2
    border.color: VM.bg
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: VM.hairline
    }
    Row {
        id: emojis
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: badge.reactions
            KitText {
                required property var modelData
                text: modelData.emoji
                font.family: "Noto Color Emoji"
                font.pixelSize: 14
            }
        }
    }
}
