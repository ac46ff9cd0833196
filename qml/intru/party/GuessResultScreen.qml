import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The table sees the last-chance guess as it was typed and the verdict, with
// confetti over it when `celebrates` (a right guess).
Item {
    id: root
    property var player
    property string text
    property bool verdict: false
    property bool celebrates: false
    signal next()

    readonly property color violet: Qt.rgba(154 / 255, 139 / 255, 1, 1)
    readonly property string name: player ? player.name : ""

    Column {
        anchors.fill: parent
        readonly property real gap: Math.max(0, (height - body.height - button.height) / 2)
        Item { width: 1; height: parent.gap }
        Column {
            id: body
            width: parent.width
            KitText {
                objectName: "guessQuoted"
                x: 24
                width: parent.width - 48
                text: "« " + root.text + " »"
                font.pixelSize: 32
                font.weight: Font.Black
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: 14 }
            KitText {
                objectName: "verdict"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.verdict ? "JUSTE !" : "RATÉ"
                font.pixelSize: 44
                font.weight: Font.Black
                color: root.verdict ? root.violet : VM.textSecondary
                layer.enabled: root.verdict
                layer.effect: KitShadow { sigma: 20; color: root.violet }
            }
            Item { width: 1; height: 8 }
            KitText {
                objectName: "outcome"
                x: 24
                width: parent.width - 48
                text: root.verdict ? root.name + " vole la manche !" : "La partie continue sans " + root.name + "."
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.8)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        Item { width: 1; height: parent.gap }
        PrimaryButton {
            id: button
            objectName: "closeGuess"
            title: "Continuer"
            symbol: "arrow.right"
            onClicked: root.next()
        }
    }

    Loader {
        objectName: "confetti"
        anchors.fill: parent
        active: root.celebrates
        sourceComponent: IntruConfetti { colors: [root.violet, "white", VM.gamesAccent] }
    }
}
