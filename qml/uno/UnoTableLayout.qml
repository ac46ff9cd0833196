import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The table under the cards: the direction ring, the opponents across the
// top, the frames of the two piles with the turn indicator, my badge and
// controls at the bottom, and the corner buttons. Every element is placed
// from the table's size, as the screen model's geometry is.
Item {
    id: layout
    property UnoGameModel game
    property real pulse: 0
    readonly property var engine: game.engine
    readonly property real w: width
    readonly property real h: height
    readonly property real cardW: game.cardW
    readonly property real pileW: game.pileW

    UnoDirectionRing {
        game: layout.game
        width: w * 0.64
        height: h * 0.5
        x: w / 2 - width / 2
        y: h * 0.52 - height / 2
    }

    Row {
        objectName: "opponents"
        x: 75
        y: 60 - height / 2
        width: w - 150
        height: 112
        Repeater {
            // Keyed by seat index: a seat keeps its badge when names or counts change.
            model: Math.max(layout.engine.seats.length - 1, 0)
            delegate: Item {
                id: seatSlot
                required property int index
                readonly property int seat: index + 1
                readonly property var info: layout.game.opponents[index] || ({})
                width: (w - 150) / Math.max(layout.engine.seats.length - 1, 1)
                height: 112
                UnoOpponentView {
                    objectName: "opponent." + seatSlot.seat
                    anchors.centerIn: parent
                    name: seatSlot.info.name || ""
                    count: seatSlot.info.count || 0
                    active: !!seatSlot.info.active
                    catchable: !!seatSlot.info.catchable
                    doubted: !!seatSlot.info.doubted
                    penalty: seatSlot.info.penalty || 0
                    penaltyKey: seatSlot.info.penaltyKey || ""
                    penaltyFx: penaltyKey !== "" ? layout.engine.penaltyFx : null
                    status: seatSlot.info.status || ""
                    statusTone: seatSlot.info.statusTone || 0
                    statusHeavy: !!seatSlot.info.statusHeavy
                    mark: seatSlot.info.mark || ""
                    accessibleName: seatSlot.info.accessibleName || ""
                    transform: ShakeEffect { travel: 9; shakes: layout.game.seatShakeCounts[seatSlot.seat] || 0 }
                }
                TapHandler { onTapped: layout.game.openPicker(seatSlot.seat) }
            }
        }
    }

    UnoPileFrames {
        game: layout.game
        pulse: layout.pulse
        anchors.fill: parent
    }

    UnoTurnInfo {
        game: layout.game
        pulse: layout.pulse
        width: 180
        x: w / 2 + pileW / 2 + 34
        y: h * 0.52 - height / 2
    }

    UnoMyBadge {
        game: layout.game
        width: 96
        x: 6
        y: h - height - 8
    }

    UnoControls {
        game: layout.game
        pulse: layout.pulse
        width: 132
        x: w - 6 - 132
        y: h - height - 8
    }

    CircleGlassButton {
        objectName: "closeButton"
        symbol: "xmark"
        label: "Quitter la partie"
        x: 16
        y: 6 + 10
        onClicked: layout.game.confirmQuit = true
    }

    Column {
        spacing: 8
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 16
        CircleGlassButton {
            objectName: "rulesButton"
            anchors.right: parent.right
            symbol: "questionmark"
            label: "Règles"
            onClicked: layout.game.showRules = true
        }
        UnoOriginalsButton {
            objectName: "originalsButton"
            anchors.right: parent.right
            anchors.rightMargin: -13
            visible: layout.engine.hasOriginals
            game: layout.game
            pulse: layout.pulse
        }
        Rectangle {
            objectName: "roundChip"
            anchors.right: parent.right
            width: roundText.implicitWidth + 20
            height: 28
            radius: 14
            color: Qt.rgba(1, 1, 1, 0.11)
            KitText {
                id: roundText
                anchors.centerIn: parent
                text: layout.game.roundChip
                font.pixelSize: 12
                font.weight: Font.DemiBold
                opacity: 0.85
            }
        }
    }
}
