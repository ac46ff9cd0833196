import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// A seat's last clue under its name, bright for the current cycle and faded
// for an older one. Each clue is its own bubble ("cycle-seat"): a new clue
// grows in while the old one leaves.
//   clue: {seat, text, cycle, pass}, or null
//   currentCycle: the clue cycle now played
//   nudge: how far a chip of a given width moves sideways from the middle
Item {
    id: holder
    property var clue: null
    property int currentCycle: 1
    property var nudge: width => 0

    implicitWidth: 104
    implicitHeight: clue ? 20 : 0
    width: 104

    KeyedList {
        id: rows
        keyRole: "key"
        roles: ["key", "text", "pass", "cycle"]
        rows: holder.clue ? [{ key: holder.clue.cycle + "-" + holder.clue.seat, text: holder.clue.text,
                               pass: holder.clue.pass, cycle: holder.clue.cycle }] : []
    }
    ListView {
        anchors.fill: parent
        interactive: false
        model: rows
        add: Transition {
            NumberAnimation { property: "scale"; from: 0.6; to: 1; duration: 250 }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 }
        }
        remove: Transition {
            NumberAnimation { property: "scale"; to: 0.6; duration: 250 }
            NumberAnimation { property: "opacity"; to: 0; duration: 250 }
        }
        delegate: Item {
            id: entry
            required property var model
            readonly property bool current: model.cycle === holder.currentCycle
            objectName: "clueBubble"
            width: holder.width
            height: 20
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.horizontalCenterOffset: holder.nudge(width)
                width: Math.min(holder.width, words.implicitWidth + 16)
                height: 20
                radius: 10
                color: Qt.rgba(1, 1, 1, entry.current ? 0.12 : 0.05)
                border.width: entry.current ? 1 : 0
                border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.45)
                opacity: entry.current ? 1 : 0.6
                KitText {
                    id: words
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, holder.width - 16)
                    text: IntruOnline.chipText(entry.model.text, entry.model.pass)
                    font.pixelSize: 12
                    font.weight: entry.model.pass ? Font.Medium : Font.ExtraBold
                    font.italic: entry.model.pass
                    color: entry.model.pass ? VM.textTertiary : "white"
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                }
            }
        }
    }
}
