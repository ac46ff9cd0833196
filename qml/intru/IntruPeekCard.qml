import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The dock's 112 x 104 card of the local player's word: blurred at rest,
// sharp while the player holds it (IntruPeekPress). The screen reader reads
// the word without a hold.
//   word: the secret word, empty when the player has none
//   role: a role's raw value, empty when it is not told
Item {
    id: card
    property string word
    property string role
    readonly property bool peeking: press.peeking
    readonly property var look: IntruDraw.role(role)
    readonly property color tint: look.tint

    width: 112
    height: 104
    scale: peeking ? 1.04 : 1
    Behavior on scale { Spring { response: 0.2; dampingFraction: 0.85 } }
    Accessible.role: Accessible.StaticText
    Accessible.name: word.length > 0 ? "Ton mot : " + word : "Tu n'as pas de mot"

    IntruPeekPress {
        id: press
        maxDistance: 60
    }

    Rectangle {
        anchors.fill: parent
        radius: 18
        border.width: 1
        border.color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.5)
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, card.peeking ? 0.3 : 0.14) }
            GradientStop { position: 1; color: VM.surface }
        }
    }

    Column {
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 4
        Accessible.ignored: true

        Row {
            spacing: 5
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: card.peeking ? "eye.fill" : "hand.tap.fill"
                size: 9
                font.weight: Font.Bold
                color: card.tint
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: card.peeking ? "TON MOT" : "MAINTIENS"
                font.pixelSize: 9
                font.weight: Font.DemiBold
                font.letterSpacing: 1
                color: card.tint
            }
        }
        FitText {
            objectName: "peekWord"
            width: parent.width
            height: 36
            text: card.word.length > 0 ? card.word : "Aucun mot"
            font.pixelSize: 15
            font.weight: Font.ExtraBold
            maximumLineCount: 2
            minimumScale: 0.55
            verticalAlignment: Text.AlignVCenter
            opacity: card.peeking ? 1 : 0.6
            layer.enabled: true
            layer.effect: KitBlur {
                sigma: card.peeking ? 0 : 7
                maximumSigma: 7
                transparentBorder: true
            }
        }
        IntruRoleChip {
            visible: card.role.length > 0
            role: card.role
        }
        KitText {
            visible: card.role.length === 0
            text: "Rôle inconnu"
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: VM.textTertiary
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
