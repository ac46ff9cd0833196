import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The reactions for one seat: the quick ones and the slap.
Item {
    id: picker
    property IntruGameModel game
    objectName: "intruPicker"

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent; onClicked: picker.game.closePicker() }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 300
        height: 150
        radius: 26
        color: VM.surfaceHigh
        Column {
            anchors.centerIn: parent
            spacing: 14
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                KitText { text: "Réagir à "; font.pixelSize: 15; font.weight: Font.Bold }
                KitText { text: picker.game.pickerName; font.pixelSize: 15; font.weight: Font.Bold; color: VM.gamesAccent }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Repeater {
                    model: picker.game.quickReactions.concat([{ id: "slap", emoji: "👋" }])
                    PressableStyle {
                        required property var modelData
                        objectName: "intruPick_" + modelData.id
                        onClicked: picker.game.pickReaction(modelData.id)
                        contentItem: Rectangle {
                            implicitWidth: 44
                            implicitHeight: 44
                            radius: 22
                            color: Qt.rgba(1, 1, 1, 0.07)
                            KitText { anchors.centerIn: parent; text: parent.parent.modelData.emoji; font.pixelSize: 22 }
                        }
                    }
                }
            }
        }
    }
}
