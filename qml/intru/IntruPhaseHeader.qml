import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The phase's dot and title, the instruction written for this player now,
// and the countdown ring while a timed step runs.
Item {
    id: header
    property IntruGameModel game
    readonly property var engine: game.engine
    readonly property bool timed: engine !== null && !isNaN(engine.endsAt.getTime())
    implicitHeight: Math.max(48, texts.implicitHeight)

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: ring.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Row {
            spacing: 7
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: header.game.phaseTint
            }
            KitText {
                objectName: "intruPhaseTitle"
                text: header.game.phaseTitle
                font.pixelSize: 19
                font.weight: Font.Black
                font.letterSpacing: 0.6
            }
        }
        KitText {
            objectName: "intruInstruction"
            width: parent.width
            text: header.game.instruction
            font.pixelSize: 14
            color: VM.textSecondary
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    Item {
        id: ring
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: header.timed ? 44 : 0
        height: 44
        scale: header.timed ? 1 : 0.00001
        opacity: header.timed ? 1 : 0
        visible: opacity > 0
        Behavior on scale { Spring { response: 0.5; dampingFraction: 0.85 } }
        Behavior on opacity { NumberAnimation { duration: 200 } }
        IntruTimerRing {
            objectName: "intruPhaseRing"
            anchors.centerIn: parent
            endsAt: header.timed ? header.engine.endsAt : undefined
            total: header.engine ? header.engine.countdown : 0
            tint: header.game.phaseTint
            size: 44
        }
    }
}
