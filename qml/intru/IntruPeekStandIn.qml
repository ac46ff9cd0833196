import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The player's own word, shown only while held down.
Rectangle {
    id: peek
    property var engine
    readonly property bool held: press.pressed
    radius: 16
    color: VM.surfaceHigh
    border.width: 1
    border.color: VM.hairline
    Accessible.name: engine && !engine.hasWord ? "Tu n'as pas de mot" : "Ton mot"

    KitText {
        anchors.centerIn: parent
        width: parent.width - 12
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: peek.held ? (peek.engine && peek.engine.hasWord ? peek.engine.word : "Aucun mot") : "Maintiens"
        font.pixelSize: peek.held ? 15 : 11
        font.weight: peek.held ? Font.ExtraBold : Font.DemiBold
        color: peek.held ? "white" : VM.textTertiary
    }
    MouseArea {
        id: press
        anchors.fill: parent
    }
}
