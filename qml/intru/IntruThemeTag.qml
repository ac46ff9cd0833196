import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The round's theme on the table: "THÈME" over the theme's capsule;
// nothing without a theme.
Column {
    id: tag
    property IntruGameModel game
    property real maxWidth: 240
    readonly property var engine: game.engine
    visible: tag.engine !== null && tag.engine.themeTitle !== ""
    spacing: 5
    KitText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "THÈME"
        font.pixelSize: 10
        font.weight: Font.DemiBold
        font.letterSpacing: 1.5
        color: VM.textTertiary
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(tag.maxWidth, tagRow.implicitWidth + 26)
        height: 30
        radius: 15
        color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.13)
        border.width: 1
        border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.4)
        Row {
            id: tagRow
            anchors.centerIn: parent
            spacing: 6
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: tag.game.themeSymbol
                size: 12
                color: VM.gamesAccent
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: tag.engine ? tag.engine.themeTitle : ""
                font.pixelSize: 14
                font.weight: Font.ExtraBold
                color: VM.gamesAccent
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
            }
        }
    }
}
