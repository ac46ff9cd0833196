import QtQuick
import Velmorra
import Velmorra.Shell

// One reaction shown over the table: the emoji alone, or the phrase on an
// accent capsule; it drifts up 16 points over 2.2 s. Centred on where its
// owner places its centre.
//   emoji, phrase: the reaction item's (one of them empty)
//   small: the reduced bubble shown at a target seat
Item {
    id: bubble
    property string emoji
    property string phrase
    property bool small: false
    property bool risen: false

    width: content.width
    height: content.height

    Component.onCompleted: risen = true

    Item {
        id: content
        y: bubble.risen ? -12 : 4
        Behavior on y { NumberAnimation { duration: 2200; easing.type: Easing.OutQuad } }
        width: bubble.emoji.length > 0 ? glyph.implicitWidth : capsule.width
        height: bubble.emoji.length > 0 ? glyph.implicitHeight : capsule.height
        layer.enabled: true
        layer.effect: KitShadow {
            color: Qt.rgba(0, 0, 0, 0.4)
            sigma: 8
            verticalOffset: 3
        }

        KitText {
            id: glyph
            visible: bubble.emoji.length > 0
            text: bubble.emoji
            font.pixelSize: bubble.small ? 22 : 36
        }
        Rectangle {
            id: capsule
            visible: bubble.emoji.length === 0
            width: phraseText.implicitWidth + 22
            height: bubble.small ? 24 : 30
            radius: height / 2
            color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.85)
            KitText {
                id: phraseText
                anchors.centerIn: parent
                text: bubble.phrase
                font.pixelSize: bubble.small ? 11 : 13
                font.weight: Font.ExtraBold
            }
        }
    }
}
