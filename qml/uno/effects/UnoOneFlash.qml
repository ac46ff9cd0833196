import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// "ONE" slammed onto the table when a player calls their last card, with
// the caller under it, three shock rings and fourteen sparks; word and
// caption fade from 1.25 s. Centred on its own position. Takes no touches.
Item {
    id: flash
    property string name
    property bool isMe: false
    property bool landed: false
    property bool rings: false
    property bool sparks: false
    property bool fade: false

    readonly property real textOpacity: fade ? 0 : landed ? 1 : 0
    enabled: false

    Repeater {
        model: 3
        delegate: Rectangle {
            required property int index
            x: -60
            y: -60
            width: 120
            height: 120
            radius: 60
            color: "transparent"
            border.width: 3 - 0.7 * index
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.9 - 0.22 * index)
            scale: flash.rings ? 3.2 + 1.1 * index : 0.3
            opacity: flash.rings ? 0 : 1
            Behavior on scale {
                SequentialAnimation {
                    PauseAnimation { duration: 140 * index }
                    NumberAnimation { duration: 1100; easing.type: Easing.OutQuad }
                }
            }
            Behavior on opacity {
                SequentialAnimation {
                    PauseAnimation { duration: 140 * index }
                    NumberAnimation { duration: 1100; easing.type: Easing.OutQuad }
                }
            }
        }
    }

    Repeater {
        model: UnoEffects.sparkCount
        delegate: Rectangle {
            required property int index
            readonly property var spot: UnoEffects.spark(index, flash.sparks)
            readonly property var rest: UnoEffects.spark(index, false)
            width: 4
            height: rest.length
            radius: 2
            color: rest.white ? "white" : VM.gamesAccent
            x: spot.dx - width / 2
            y: spot.dy - height / 2
            rotation: rest.rotation
            opacity: flash.sparks ? 0 : 1
            Behavior on x { SequentialAnimation { PauseAnimation { duration: 50 } NumberAnimation { duration: 800; easing.type: Easing.OutQuad } } }
            Behavior on y { SequentialAnimation { PauseAnimation { duration: 50 } NumberAnimation { duration: 800; easing.type: Easing.OutQuad } } }
            Behavior on opacity { SequentialAnimation { PauseAnimation { duration: 50 } NumberAnimation { duration: 800; easing.type: Easing.OutQuad } } }
        }
    }

    Column {
        x: -width / 2
        y: -height / 2
        spacing: 4
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: word.implicitWidth
            height: word.implicitHeight
            scale: flash.landed ? 1 : 2.6
            rotation: flash.landed ? -3 : -14
            opacity: flash.textOpacity
            Behavior on scale { Spring { response: 0.34; dampingFraction: 0.52 } }
            Behavior on rotation { Spring { response: 0.34; dampingFraction: 0.52 } }
            Behavior on opacity { NumberAnimation { duration: flash.fade ? 350 : 200; easing.type: Easing.InQuad } }
            KitText {
                // The accent half, under the white top half.
                id: word
                objectName: "oneWord"
                text: "ONE"
                color: VM.gamesAccent
                style: Text.Outline
                styleColor: Qt.rgba(0, 0, 0, 0.35)
                font.pixelSize: 84
                font.weight: Font.Black
            }
            Item {
                width: word.width
                height: word.height / 2
                clip: true
                KitText {
                    text: "ONE"
                    color: "white"
                    font.pixelSize: 84
                    font.weight: Font.Black
                }
            }
        }
        KitText {
            objectName: "oneCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            text: UnoEffects.oneCaption(flash.name, flash.isMe)
            opacity: 0.85 * flash.textOpacity
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 2
            Behavior on opacity { NumberAnimation { duration: flash.fade ? 350 : 200; easing.type: Easing.InQuad } }
        }
    }

    SequentialAnimation {
        running: true
        ScriptAction { script: { flash.landed = true; flash.rings = true; flash.sparks = true } }
        PauseAnimation { duration: 1250 }
        ScriptAction { script: flash.fade = true }
    }
}
