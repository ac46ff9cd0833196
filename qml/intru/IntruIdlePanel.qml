import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// What the player can do now, in one line, over four one-tap reactions
// aimed at the player giving a clue, or at the whole table.
Item {
    id: panel
    property IntruGameModel game
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 8
        KitText {
            objectName: "intruHint"
            width: parent.width
            wrapMode: Text.WordWrap
            text: panel.game.hint
            font.pixelSize: 13
            color: VM.textSecondary
        }
        Row {
            spacing: 8
            Repeater {
                model: panel.game.quickReactions
                PressableStyle {
                    required property var modelData
                    objectName: "intruQuick_" + modelData.id
                    Accessible.name: modelData.id
                    onClicked: panel.game.quickReact(modelData.id)
                    contentItem: Rectangle {
                        implicitWidth: 42
                        implicitHeight: 42
                        radius: 21
                        color: Qt.rgba(1, 1, 1, 0.07)
                        border.width: 1
                        border.color: VM.hairline
                        KitText {
                            anchors.centerIn: parent
                            text: parent.parent.modelData.emoji
                            font.pixelSize: 21
                        }
                    }
                }
            }
        }
    }
}
