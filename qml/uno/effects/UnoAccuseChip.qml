import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The offer to accuse the player who just drew: their name and " bluffe ?"
// over a red "Accuser" whose fill drains right to left as the window runs
// out, read every frame from the engine. A tap runs `accused`.
PressableStyle {
    id: chip
    property var engine
    property string name
    property real fill: 1
    signal accused()

    implicitWidth: 200
    implicitHeight: column.implicitHeight + 16
    Accessible.name: name + " bluffe peut-être. Accuser " + name
    onClicked: chip.accused()

    FrameAnimation {
        running: chip.visible && !!chip.engine
        onTriggered: chip.fill = UnoEffects.remainingFraction(chip.engine.bluffSecondsLeft(), UnoEffects.accuseSpan)
    }

    contentItem: Rectangle {
        radius: 20
        color: Qt.rgba(0, 0, 0, 0.5)
        border.width: 1
        border.color: Qt.rgba(VM.danger.r, VM.danger.g, VM.danger.b, 0.65)
        Column {
            id: column
            x: 10
            y: 8
            width: parent.width - 20
            spacing: 7
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 7
                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "theatermasks.fill"
                    size: 12
                    color: VM.danger
                    font.weight: Font.Bold
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, column.width - 26)
                    text: chip.name + " bluffe ?"
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
            }
            Rectangle {
                objectName: "accuseTrack"
                width: parent.width
                height: 34
                radius: 17
                color: Qt.rgba(VM.danger.r, VM.danger.g, VM.danger.b, 0.28)
                clip: true
                Rectangle {
                    objectName: "accuseFill"
                    width: parent.width
                    height: parent.height
                    radius: 17
                    color: VM.danger
                    transform: Scale { xScale: chip.fill }
                }
                KitText {
                    anchors.centerIn: parent
                    text: "Accuser"
                    font.pixelSize: 14
                    font.weight: Font.ExtraBold
                }
            }
        }
    }
}
