import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The centre announcement of what just happened: the symbol over the word
// on a glass plaque tinted with the card's colour, or the accent without
// one. Takes no touches.
Item {
    id: burst
    property var record
    readonly property color tint: record ? UnoEffects.colorTint(record.tint) : VM.gamesAccent

    enabled: false
    width: plaque.width
    height: plaque.height

    Rectangle {
        // The glow around the plaque.
        anchors.centerIn: plaque
        width: plaque.width + 28
        height: plaque.height + 28
        radius: 44
        color: Qt.rgba(burst.tint.r, burst.tint.g, burst.tint.b, 0.22)
    }
    Rectangle {
        id: plaque
        objectName: "burstPlaque"
        width: column.implicitWidth + 52
        height: column.implicitHeight + 28
        radius: 30
        color: Qt.rgba(burst.tint.r * 0.28, burst.tint.g * 0.28, burst.tint.b * 0.28, 0.9)
        border.width: 1.5
        border.color: Qt.rgba(burst.tint.r, burst.tint.g, burst.tint.b, 0.8)
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 6
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                name: burst.record ? burst.record.symbol : ""
                size: 22
                font.weight: Font.DemiBold
            }
            KitText {
                objectName: "burstText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: burst.record ? burst.record.text : ""
                font.pixelSize: 40
                font.weight: Font.ExtraBold
            }
        }
    }
}
