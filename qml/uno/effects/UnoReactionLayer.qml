import QtQuick
import Velmorra
import Velmorra.Uno

// Every live reaction over the table: a bubble at the sender's seat with an
// echo at the target, or a slap flying from one seat to the other. Entries
// are kept by reaction id, so a change of the list never restarts a shown
// one. `point(seat)` places a seat's reactions. Takes no touches.
Item {
    id: reactionLayer
    property var reactions: []
    property var point: seat => Qt.point(0, 0)

    enabled: false

    ListModel { id: shown }

    function sync() {
        const live = {}
        for (const r of reactionLayer.reactions)
            live[r.id] = true
        for (let i = shown.count - 1; i >= 0; --i) {
            if (!live[shown.get(i).rid])
                shown.remove(i)
        }
        const known = {}
        for (let i = 0; i < shown.count; ++i)
            known[shown.get(i).rid] = true
        for (const r of reactionLayer.reactions) {
            if (!known[r.id])
                shown.append({ rid: r.id, from: r.from, to: r.to, kind: r.kind })
        }
    }
    onReactionsChanged: sync()
    Component.onCompleted: sync()

    Repeater {
        model: shown
        delegate: Item {
            id: entry
            required property string rid
            required property int from
            required property int to
            required property string kind
            readonly property var item: UnoEffects.reactionItem(kind)
            readonly property bool isSlap: kind === "slap" && to >= 0
            objectName: "reaction." + rid
            anchors.fill: parent

            Loader {
                anchors.fill: parent
                active: entry.isSlap
                sourceComponent: UnoSlapView {
                    from: reactionLayer.point(entry.from)
                    to: reactionLayer.point(entry.to)
                }
            }
            Repeater {
                model: !entry.isSlap && entry.item ? (entry.to >= 0 ? [entry.from, entry.to] : [entry.from]) : []
                delegate: UnoReactionBubble {
                    required property int modelData
                    required property int index
                    readonly property point at: reactionLayer.point(modelData)
                    item: entry.item
                    small: index === 1
                    x: at.x - width / 2
                    y: at.y - height / 2
                    opacity: 0
                    scale: 0.3
                    Component.onCompleted: { opacity = 1; scale = 1 }
                    Behavior on opacity { Spring { response: 0.5; dampingFraction: 0.85 } }
                    Behavior on scale { Spring { response: 0.5; dampingFraction: 0.85 } }
                }
            }
        }
    }
}
