import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// Who is writing a clue now: "À toi de jouer" with a pencil for the local
// player, else the writer's name and typing dots.
//   name: the writer's name (not shown when `mine`); mine: the local player writes
Row {
    id: line
    property string name
    property bool mine: false

    spacing: 6

    SymbolImage {
        visible: line.mine
        anchors.verticalCenter: parent.verticalCenter
        name: "pencil.line"
        size: 12
        font.weight: Font.Bold
        color: VM.gamesAccent
    }
    KitText {
        objectName: "thinkingText"
        visible: line.mine || line.name.length > 0
        anchors.verticalCenter: parent.verticalCenter
        text: line.mine ? "À toi de jouer" : line.name
        font.pixelSize: 13
        font.weight: line.mine ? Font.Bold : Font.DemiBold
        color: line.mine ? VM.gamesAccent : VM.textSecondary
    }
    IntruTypingDots {
        visible: !line.mine
        anchors.verticalCenter: parent.verticalCenter
    }
}
