import QtQuick
import Velmorra
import Velmorra.Shell

// A reaction at a seat: the emoji, or the phrase on a glass capsule; the
// echo at the target is `small`. It drifts 20 points up over 2.2 s from the
// moment it shows.
Item {
    id: bubble
    property var item
    property bool small: false
    property bool risen: false

    readonly property bool isEmoji: !!item && item.isEmoji
    width: isEmoji ? emoji.implicitWidth : capsule.width
    height: isEmoji ? emoji.implicitHeight : capsule.height

    Item {
        y: bubble.risen ? -14 : 6
        Behavior on y { NumberAnimation { duration: 2200; easing.type: Easing.OutQuad } }
        width: bubble.width
        height: bubble.height
        Text {
            id: emoji
            visible: bubble.isEmoji
            text: bubble.isEmoji ? bubble.item.emoji : ""
            textFormat: Text.PlainText
            font.family: "Noto Color Emoji"
            font.pixelSize: bubble.small ? 24 : 40
        }
        VmGlass {
            id: capsule
            visible: !bubble.isEmoji
            width: phrase.implicitWidth + 24
            height: bubble.small ? 26 : 32
            radius: height / 2
            KitText {
                id: phrase
                anchors.centerIn: parent
                text: bubble.item && !bubble.isEmoji ? bubble.item.phrase : ""
                font.pixelSize: bubble.small ? 12 : 14
                font.weight: Font.ExtraBold
            }
        }
    }

    Component.onCompleted: risen = true
}
