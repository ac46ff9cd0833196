import QtQuick
import Velmorra
import Velmorra.Shell

// One of the two visibility cards of the create-room sheet.
KeyboardPressable {
    id: option
    property string symbol
    property string title
    property string detail
    property bool isOn: false

    implicitHeight: 112
    Accessible.selected: isOn
    contentItem: Rectangle {
        radius: 20
        color: option.isOn ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.1) : VM.surface
        border.width: option.isOn ? 1.5 : 1
        border.color: option.isOn ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.85) : VM.hairline
        Column {
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 8
            SymbolImage {
                name: option.symbol
                size: 18
                font.weight: Font.Light
                color: option.isOn ? VM.gamesAccent : Qt.rgba(1, 1, 1, 0.8)
            }
            KitText {
                text: option.title
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            KitText {
                width: parent.width
                text: option.detail
                font.pixelSize: 13
                color: VM.textSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
        }
    }
}
