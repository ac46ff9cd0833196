import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The end of the match: the ranking, the XP granted, the rematch (quick
// matches only) and the way out.
Item {
    id: result
    property IntruGameModel game
    property string exitLabel
    readonly property var engine: game.engine
    objectName: "intruResultView"

    Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 16
        KitText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Classement"
            font.pixelSize: 26
            font.weight: Font.Black
        }
        Repeater {
            model: result.game.seatRows
            KitText {
                required property var modelData
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: modelData.name
                font.pixelSize: 16
                font.weight: modelData.isMe ? Font.Bold : Font.Normal
            }
        }
        KitText {
            objectName: "intruEarned"
            visible: result.game.earned !== undefined && result.game.earned !== null
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "+" + result.game.earned + " XP"
            font.pixelSize: 16
            font.weight: Font.Bold
            color: VM.gamesAccent
        }
        PressableStyle {
            objectName: "intruRematch"
            visible: result.game.showsRematch
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: result.game.rematch()
            contentItem: Rectangle {
                implicitWidth: 220
                implicitHeight: 50
                radius: 25
                color: VM.gamesAccent
                KitText { anchors.centerIn: parent; text: "Revanche"; font.pixelSize: 16; font.weight: Font.Bold; color: VM.bg }
            }
        }
        PressableStyle {
            objectName: "intruLeave"
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: result.game.exit()
            contentItem: Rectangle {
                implicitWidth: 220
                implicitHeight: 50
                radius: 25
                color: Qt.rgba(1, 1, 1, 0.08)
                KitText { anchors.centerIn: parent; text: result.exitLabel; font.pixelSize: 16; font.weight: Font.Bold }
            }
        }
    }
}
