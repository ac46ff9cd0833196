import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// Joins a private room by its four-digit code, typed on the sheet's own
// keypad or on the keyboard; a refusal shows the server's message, empties
// the boxes and shakes them.
Item {
    id: sheet
    property var store

    // The sheet takes the keyboard as it opens; its keypad buttons never
    // take the focus from it.
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: event => event.accepted = keypad.pressKey(event.key, event.modifiers)

    CodeKeypad {
        id: keypad
        store: sheet.store
    }

    readonly property var keys: [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], ["", "0", "⌫"]]

    Rectangle { anchors.fill: parent; color: VM.bg }

    Column {
        id: top
        y: 40
        width: parent.width
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Rejoindre un salon"
            font.pixelSize: 26
            font.weight: Font.Black
        }
        KitText {
            objectName: "codeSubtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8
            text: keypad.subtitle
            font.pixelSize: 14
            color: keypad.error ? VM.no : VM.textSecondary
        }
        Item { width: 1; height: 26 }
        Row {
            objectName: "codeBoxes"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            transform: CodeShake { objectName: "codeShake"; shakes: keypad.shakes }
            Repeater {
                model: 4
                CodeBox {
                    required property int index
                    objectName: "codeBox" + index
                    text: keypad.code.length > index ? keypad.code.charAt(index) : ""
                    isActive: keypad.code.length === index
                }
            }
        }
    }

    Column {
        anchors.bottom: join.top
        anchors.bottomMargin: 20
        x: 36
        width: parent.width - 72
        spacing: 12
        Repeater {
            model: sheet.keys
            Row {
                required property var modelData
                width: parent.width
                spacing: 12
                Repeater {
                    model: parent.modelData
                    KeypadKey {
                        required property string modelData
                        objectName: "key_" + (modelData === "" ? "blank" : modelData)
                        width: (parent.width - 24) / 3
                        height: 60
                        label: modelData
                        onClicked: keypad.press(modelData)
                    }
                }
            }
        }
    }

    KeyboardPressable {
        id: join
        objectName: "joinButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        x: 20
        width: parent.width - 40
        height: 54
        enabled: keypad.complete
        onClicked: keypad.submit()
        contentItem: Rectangle {
            radius: height / 2
            color: keypad.complete ? VM.gamesAccent : VM.surfaceHigh
            KitText {
                anchors.centerIn: parent
                text: "Rejoindre"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: keypad.complete ? VM.bg : VM.textTertiary
            }
        }
    }
}
