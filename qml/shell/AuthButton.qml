import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// The capsule button of the signed-out side, in the Apple, Google or
// primary style; while loading it shows only a spinner and takes no taps.
// Tab reaches it, and Return or Space presses it.
KeyboardPressable {
    id: button
    property string title
    property string style: "primary"
    property bool isLoading: false

    readonly property color foreground: style === "apple" ? "black" : style === "google" ? "white" : VM.bg
    readonly property color fill: style === "apple" ? "white" : style === "google" ? VM.surfaceHigh : VM.jadeBright
    readonly property color borderColor: style === "google" ? Qt.rgba(1, 1, 1, 0.176) : "transparent"

    enabled: !isLoading
    implicitHeight: 54
    Accessible.name: title
    ringRadius: height / 2

    contentItem: Rectangle {
        implicitHeight: 54
        radius: height / 2
        color: button.fill
        border.color: button.borderColor
        border.width: 1

        BusyIndicator {
            objectName: "spinner"
            anchors.centerIn: parent
            visible: button.isLoading
            running: visible
            width: 28
            height: 28
            palette.dark: button.foreground
        }
        Row {
            anchors.centerIn: parent
            spacing: 10
            visible: !button.isLoading
            SymbolImage {
                visible: button.style === "apple"
                anchors.verticalCenter: parent.verticalCenter
                name: "apple.logo"
                size: 19
                font.weight: Font.Medium
                color: button.foreground
            }
            KitText {
                visible: button.style === "google"
                anchors.verticalCenter: parent.verticalCenter
                text: "G"
                font.pixelSize: 19
                font.weight: Font.Bold
                color: button.foreground
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.title
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: button.foreground
            }
        }
    }
}
