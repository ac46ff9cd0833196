import QtQuick
import Velmorra
import Velmorra.Shell

// The impostor game's pass-the-phone party mode, on the game's page.
KeyboardPressable {
    ringRadius: 22
    contentItem: Item {
        implicitHeight: Math.max(44, texts.implicitHeight) + 28
        Rectangle {
            anchors.fill: parent
            radius: 22
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.2) }
                GradientStop { position: 1; color: VM.surface }
            }
            border.width: 1
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.4)
        }
        Rectangle {
            id: icon
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 14
            color: VM.gamesAccent
            SymbolImage {
                anchors.centerIn: parent
                name: "iphone.gen3.radiowaves.left.and.right"
                size: 19
                font.weight: Font.DemiBold
                color: VM.bg
            }
        }
        Column {
            id: texts
            x: icon.x + icon.width + 14
            width: parent.width - x - 14 - 4 - 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            KitText {
                text: "Mode Soirée"
                font.pixelSize: 16
                font.weight: Font.ExtraBold
            }
            KitText {
                width: parent.width
                wrapMode: Text.WordWrap
                text: "Un seul téléphone qui passe de main en main, de 3 à 12 joueurs."
                font.pixelSize: 13
                color: VM.textSecondary
            }
        }
        SymbolImage {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 13
            font.weight: Font.Bold
            color: VM.gamesAccent
        }
    }
}
