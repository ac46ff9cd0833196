import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The turn indicator: the colour in force, the chip naming whose turn it is
// with a hint, and the stacked draw penalty. The chip's texts wrap between
// words only: a hyphenated word ("GARDE-LA") stays whole.
Column {
    id: info
    property UnoGameModel game
    property real pulse: 0
    readonly property bool mine: game.engine.isMyTurn
    spacing: 9

    Row {
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            radius: 7.5
            color: info.game.askedTint
        }
        Column {
            KitText {
                text: "COULEUR"
                font.pixelSize: 9
                font.weight: Font.DemiBold
                font.letterSpacing: 1.1
                color: VM.textTertiary
            }
            KitText {
                objectName: "colorName"
                text: info.game.colorName
                font.pixelSize: 15
                font.weight: Font.Black
            }
        }
    }

    Rectangle {
        objectName: "turnChip"
        width: info.width
        height: chipText.implicitHeight + 16
        radius: 16
        color: info.mine ? VM.gamesAccent : Qt.rgba(0, 0, 0, 0.32)
        border.width: 1
        border.color: info.mine ? "transparent" : Qt.rgba(1, 1, 1, 0.1)
        Column {
            id: chipText
            x: 12
            y: 8
            width: parent.width - 24
            spacing: 2
            FitText {
                objectName: "turnTitle"
                width: parent.width
                text: Typography.keepingHyphenatedWords(info.game.turnTitle, font)
                font.pixelSize: 14
                font.weight: Font.Black
                maximumLineCount: 2
                minimumScale: 9 / 14
                color: info.mine ? VM.bg : "white"
            }
            KitText {
                objectName: "turnHint"
                width: parent.width
                visible: text !== ""
                text: Typography.keepingHyphenatedWords(info.game.turnHint, font)
                font.pixelSize: 12
                wrapMode: Text.Wrap
                maximumLineCount: 2
                color: info.mine ? Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.75) : VM.textSecondary
            }
        }
    }

    Row {
        objectName: "stackRow"
        visible: info.game.stackText !== ""
        spacing: 6
        SymbolImage {
            name: "plus.square.on.square"
            size: 12
            color: VM.danger
        }
        KitText {
            text: info.game.stackText
            font.pixelSize: 12
            font.weight: Font.Black
            color: VM.danger
        }
    }
}
