import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The live reactions over the table, one entry per reaction id, each coming
// and going with the reactions its owner passes. A slap with a target flies
// a hand; an item shows a bubble 40 points above the sender and, with a
// target, a small one at (+22, -30) from the target; a slap without target
// or an unknown id shows nothing. Taps pass through to the table.
//   reactions: the engine's list, each {id, from, to (-1 when none), kind}
//   point(seat): the centre of a seat in this layer's coordinates
Item {
    id: reactionLayer
    property var reactions: []
    property var point: seat => Qt.point(0, 0)

    enabled: false

    KeyedList {
        id: rows
        keyRole: "id"
        roles: ["id", "from", "to", "kind"]
        rows: reactionLayer.reactions.map(r => ({ id: r.id, from: r.from, to: r.to, kind: r.kind }))
    }

    // A ListView keeps a leaving entry while it plays its exit; every entry
    // is an empty point at the layer's origin that draws in layer coordinates.
    ListView {
        anchors.fill: parent
        interactive: false
        model: rows
        delegate: Item {
            id: entry
            required property var model
            readonly property string kind: model.kind
            readonly property int from: model.from
            readonly property int to: model.to
            readonly property var item: IntruViews.reaction(kind)
            readonly property bool isSlap: kind === "slap" && to >= 0
            readonly property bool shown: isSlap || item.id !== undefined
            width: 0
            height: 0
            objectName: "reaction_" + model.id

            ListView.onRemove: leave.start()
            SequentialAnimation {
                id: leave
                PropertyAction { target: entry; property: "ListView.delayRemove"; value: true }
                ParallelAnimation {
                    NumberAnimation { targets: [large, small]; property: "scale"; to: 0.3; duration: 250 }
                    NumberAnimation { targets: [large, small]; property: "opacity"; to: 0; duration: 250 }
                }
                PropertyAction { target: entry; property: "ListView.delayRemove"; value: false }
            }

            Loader {
                active: entry.isSlap
                sourceComponent: IntruSlap {
                    width: reactionLayer.width
                    height: reactionLayer.height
                    from: reactionLayer.point(entry.from)
                    to: reactionLayer.point(entry.to)
                }
            }
            IntruBubble {
                id: large
                objectName: "largeBubble"
                visible: entry.shown && !entry.isSlap
                emoji: entry.item.emoji ?? ""
                phrase: entry.item.phrase ?? ""
                readonly property point at: reactionLayer.point(entry.from)
                x: at.x - width / 2
                y: at.y - 40 - height / 2
                scale: 0.3
                opacity: 0
                Component.onCompleted: { scale = 1; opacity = 1 }
                Behavior on scale { NumberAnimation { duration: 250 } }
                Behavior on opacity { NumberAnimation { duration: 250 } }
            }
            IntruBubble {
                id: small
                objectName: "smallBubble"
                visible: entry.shown && !entry.isSlap && entry.to >= 0
                small: true
                emoji: entry.item.emoji ?? ""
                phrase: entry.item.phrase ?? ""
                readonly property point at: reactionLayer.point(entry.to)
                x: at.x + 22 - width / 2
                y: at.y - 30 - height / 2
                scale: 0.3
                opacity: 0
                Component.onCompleted: { scale = 1; opacity = 1 }
                Behavior on scale { NumberAnimation { duration: 250 } }
                Behavior on opacity { NumberAnimation { duration: 250 } }
            }
        }
    }
}
