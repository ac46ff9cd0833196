import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// A GIF message: 214 wide, its height from the GIF's proportions, rounded,
// with the "GIF" tag in the corner.
Item {
    id: bubble
    objectName: "gifBubble"
    property var gif
    property bool fromMe: false
    property bool seen: true
    readonly property real radius: 20

    width: 214
    height: Messages.gifBubbleHeight(gif ? gif.width : 0, gif ? gif.height : 0)
    Accessible.name: Messages.gifLabel(gif ? gif.title : "")

    RoundedClip {
        anchors.fill: parent
        radius: bubble.radius
        AnimatedGif {
            objectName: "bubbleGif"
            anchors.fill: parent
            url: bubble.gif ? bubble.gif.url : ""
            maxPixel: 480
            seen: bubble.seen
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: bubble.radius
        color: "transparent"
        border.width: 1
        border.color: bubble.fromMe ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.5) : VM.hairline
    }
    Rectangle {
        x: 8
        y: parent.height - height - 8
        width: tag.implicitWidth + 12
        height: 16
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.45)
        KitText {
            id: tag
            anchors.centerIn: parent
            text: "GIF"
            font.pixelSize: 9; font.weight: Font.Black
            color: Qt.rgba(1, 1, 1, 0.85)
        }
    }
}
