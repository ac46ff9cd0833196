import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The 68 x 54 chip beside the writing field: holding it (IntruPeekPress)
// opens a bubble with the word 10 points above the chip, at least 150 wide
// whatever the chip's width.
//   word: the secret word, empty when the player has none
//   role: a role's raw value, empty when it is not told
Item {
    id: chip
    property string word
    property string role
    readonly property bool peeking: press.peeking
    readonly property var look: IntruDraw.role(role)
    readonly property color tint: look.tint

    width: 68
    height: 54
    scale: peeking ? 1.04 : 1
    Behavior on scale { Spring { response: 0.2; dampingFraction: 0.85 } }
    Accessible.role: Accessible.StaticText
    Accessible.name: word.length > 0 ? "Ton mot : " + word + ". Maintiens pour le voir." : "Tu n'as pas de mot"

    IntruPeekPress {
        id: press
        maxDistance: 80
    }

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, chip.peeking ? 0.28 : 0.14)
        border.width: 1
        border.color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.55)
    }
    Column {
        anchors.centerIn: parent
        spacing: 2
        Accessible.ignored: true
        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            name: chip.peeking ? "eye.fill" : "eye.slash.fill"
            size: 15
            font.weight: Font.DemiBold
            color: chip.tint
        }
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.peeking ? "TON MOT" : "MON MOT"
            font.pixelSize: 9
            font.weight: Font.DemiBold
            font.letterSpacing: 1
            color: chip.tint
        }
    }

    Item {
        id: bubble
        objectName: "peekBubble"
        width: Math.max(150, bubbleContent.width + 36)
        height: bubbleContent.height + 24
        y: chip.height - height - 64
        transformOrigin: Item.BottomLeft
        scale: chip.peeking ? 1 : 0.8
        opacity: chip.peeking ? 1 : 0
        visible: opacity > 0
        Behavior on scale { Spring { response: 0.2; dampingFraction: 0.85 } }
        Behavior on opacity { Spring { response: 0.2; dampingFraction: 0.85 } }
        Accessible.ignored: true

        Rectangle {
            id: bubbleShape
            anchors.fill: parent
            radius: 20
            color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.96)
            border.width: 1.2
            border.color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.7)
            layer.enabled: true
            layer.effect: KitShadow {
                color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.4)
                sigma: 16
            }
        }
        Column {
            id: bubbleContent
            anchors.centerIn: parent
            spacing: 3
            FitText {
                objectName: "bubbleWord"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, 280)
                text: chip.word.length > 0 ? chip.word : "Aucun mot"
                font.pixelSize: 22
                font.weight: Font.Black
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 2
                minimumScale: 0.5
            }
            IntruRoleChip {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: chip.role.length > 0
                role: chip.role
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: mouse => press.press(Qt.point(mouse.x, mouse.y))
        onPositionChanged: mouse => press.move(Qt.point(mouse.x, mouse.y))
        onReleased: press.release()
        onCanceled: press.release()
    }
}
