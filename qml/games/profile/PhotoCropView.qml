import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// The crop screen: the photo under a round window in a square that pans
// (drag of at least 10 pt), pinches and, with a mouse, zooms on the wheel;
// "Annuler" and "Valider" under it.
Item {
    id: screen
    objectName: "photoCropView"
    property var model
    signal confirm()
    signal cancel()

    onWidthChanged: if (model) model.viewWidth = width
    onModelChanged: if (model) model.viewWidth = width

    Rectangle { anchors.fill: parent; color: "black" }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 28

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            KitText { anchors.horizontalCenter: parent.horizontalCenter; text: "Cadre ta photo"; font.pixelSize: 20; font.weight: Font.Bold }
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Déplace et pince pour centrer ton visage."
                font.pixelSize: 14
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }

        Item {
            id: square
            objectName: "cropSquare"
            readonly property real side: screen.model ? screen.model.side : 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: side
            height: side
            clip: true

            PhotoView {
                objectName: "cropPhoto"
                model: screen.model
                readonly property real zoom: screen.model ? screen.model.zoom : 1
                width: screen.model ? screen.model.baseWidth * zoom : 0
                height: screen.model ? screen.model.baseHeight * zoom : 0
                x: (square.side - width) / 2 + (screen.model ? screen.model.offsetX : 0)
                y: (square.side - height) / 2 + (screen.model ? screen.model.offsetY : 0)
            }
            CropMask { anchors.fill: parent; side: square.side }

            DragHandler {
                id: drag
                target: null
                dragThreshold: 10
                onTranslationChanged: if (active) screen.model.pan(translation.x, translation.y)
                onActiveChanged: if (!active) screen.model.settle()
            }
            PinchHandler {
                id: pinch
                target: null
                onActiveScaleChanged: if (active) screen.model.pinch(activeScale)
                onActiveChanged: if (!active) screen.model.settle()
            }
            WheelHandler {
                target: null
                onWheel: event => screen.model.wheel(Math.pow(1.0015, event.angleDelta.y))
            }
        }

        Row {
            x: 24
            width: parent.width - 48
            spacing: 12
            KeyboardPressable {
                objectName: "cropCancel"
                width: (parent.width - 12) / 2
                height: 50
                onClicked: screen.cancel()
                contentItem: Rectangle {
                    radius: 25
                    color: Qt.rgba(1, 1, 1, 0.12)
                    KitText { anchors.centerIn: parent; text: "Annuler"; font.pixelSize: 16; font.weight: Font.DemiBold }
                }
            }
            KeyboardPressable {
                objectName: "cropConfirm"
                width: (parent.width - 12) / 2
                height: 50
                onClicked: screen.confirm()
                contentItem: Rectangle {
                    radius: 25
                    color: VM.gamesAccent
                    KitText { anchors.centerIn: parent; text: "Valider"; font.pixelSize: 16; font.weight: Font.Bold; color: VM.bg }
                }
            }
        }
    }
}
