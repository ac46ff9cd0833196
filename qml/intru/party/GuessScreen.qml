import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell

// The eliminated player alone types one guess at the civils' word; the
// guess goes as typed, spaces included.
Item {
    id: root
    property var player
    signal submit(string text)

    readonly property color violet: Qt.rgba(154 / 255, 139 / 255, 1, 1)
    readonly property bool ready: field.text.replace(/^[ \t]+|[ \t]+$/g, "").length > 0

    function send() {
        if (!ready)
            return
        field.focus = false
        root.submit(field.text)
    }

    Component.onCompleted: field.forceActiveFocus()

    Column {
        anchors.fill: parent
        Item { width: 1; height: 30 }
        ScreenTitle {
            id: heading
            objectName: "guess"
            kicker: "DERNIÈRE CHANCE"
            title: root.player ? root.player.name : ""
            subtitle: "Écris le mot des civils. Une seule tentative : si c'est juste, la manche est volée."
            tint: root.violet
        }
        Item { width: 1; height: 30 }
        SymbolImage {
            id: bolt
            anchors.horizontalCenter: parent.horizontalCenter
            name: "bolt.heart.fill"
            size: 54
            font.weight: Font.Light
            color: root.violet
            SequentialAnimation on opacity {
                loops: Animation.Infinite
                NumberAnimation { to: 0.45; duration: 700; easing.type: Easing.InOutQuad }
                NumberAnimation { to: 1; duration: 700; easing.type: Easing.InOutQuad }
            }
        }
        Item { width: 1; height: 30 }
        TextField {
            id: field
            objectName: "guessField"
            x: 20
            width: parent.width - 40
            height: 64
            leftPadding: 20
            rightPadding: 20
            placeholderText: "Le mot des civils ?"
            placeholderTextColor: VM.textTertiary
            font.pixelSize: 22
            font.weight: Font.ExtraBold
            color: "white"
            horizontalAlignment: TextInput.AlignHCenter
            selectionColor: root.violet
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            EnterKey.type: Qt.EnterKeyDone
            onAccepted: root.send()
            background: Rectangle {
                radius: 20
                color: VM.surfaceHigh
                border.width: 1.5
                border.color: Qt.rgba(root.violet.r, root.violet.g, root.violet.b, 0.7)
            }
        }
        Item { width: 1; height: parent.height - 30 - heading.height - 30 - bolt.height - 30 - field.height - button.height }
        PrimaryButton {
            id: button
            objectName: "submitGuess"
            title: "Tenter ma chance"
            symbol: "sparkles"
            tint: root.violet
            enabled: root.ready
            opacity: root.ready ? 1 : 0.5
            onClicked: root.send()
        }
    }
}
