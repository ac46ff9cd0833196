import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// What the two piles show around their cards: the draw pile's dashed slot,
// must-draw ring, count and caption, which take the draw tap; the discard
// pile's glow and ring in the asked colour and its caption. The cards
// themselves are in the card layer.
Item {
    id: piles
    property UnoGameModel game
    property real pulse: 0
    readonly property var engine: game.engine
    readonly property real pileW: game.pileW
    readonly property real cy: height * 0.52
    readonly property real drawX: width / 2 - pileW - 34
    readonly property color asked: game.askedTint
    readonly property bool hasDiscard: engine.discard.count > 0

    Item {
        id: drawPile
        objectName: "drawPile"
        width: pileW
        height: pileW * 1.5
        x: drawX - width / 2
        y: cy - height / 2
        Accessible.role: Accessible.Button
        Accessible.name: piles.game.drawPileLabel

        Rectangle {
            anchors.fill: parent
            radius: 0.13 * pileW
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.08)
        }
        Rectangle {
            objectName: "mustDrawRing"
            anchors.fill: parent
            z: 2
            visible: piles.engine.mustDraw
            radius: 0.13 * pileW
            color: "transparent"
            border.width: 2
            border.color: VM.gamesAccent
            opacity: 0.3 + 0.7 * piles.pulse
        }
        Rectangle {
            z: 2
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: -8 - width / 2 + 8
            anchors.topMargin: -8
            width: countText.implicitWidth + 14
            height: 20
            radius: 10
            color: Qt.rgba(0, 0, 0, 0.55)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.15)
            KitText {
                id: countText
                objectName: "pileCount"
                anchors.centerIn: parent
                text: piles.engine.pileCount
                font.pixelSize: 11
                font.weight: Font.Bold
                opacity: 0.85
            }
        }
        KitText {
            objectName: "drawCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            y: -17 - height / 2
            text: piles.game.drawCaption
            font.pixelSize: 9
            font.weight: Font.DemiBold
            font.letterSpacing: 1.1
            color: piles.engine.mustDraw ? VM.gamesAccent : VM.textTertiary
        }
        TapHandler { onTapped: piles.engine.drawForMe(false) }
    }

    Item {
        objectName: "discardPile"
        width: pileW
        height: pileW * 1.5
        x: piles.width / 2 - width / 2
        y: cy - height / 2
        Accessible.name: piles.game.discardLabel

        Rectangle {
            anchors.centerIn: parent
            width: 1.15 * pileW
            height: 1.65 * pileW
            radius: 0.2 * pileW
            color: piles.asked
            opacity: piles.hasDiscard ? 0.25 : 0
            Behavior on color { ColorAnimation { duration: 500 } }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 1.14 * pileW
            height: 1.64 * pileW
            radius: 0.19 * pileW
            color: "transparent"
            border.width: 2.5
            border.color: Qt.rgba(piles.asked.r, piles.asked.g, piles.asked.b, 0.9)
            opacity: piles.hasDiscard ? 1 : 0
            Behavior on border.color { ColorAnimation { duration: 350 } }
        }
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            y: -17 - height / 2
            text: "DÉFAUSSE"
            font.pixelSize: 9
            font.weight: Font.DemiBold
            font.letterSpacing: 1.1
            color: VM.textTertiary
        }
    }
}
