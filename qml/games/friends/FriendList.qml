import QtQuick
import Velmorra
import Velmorra.Shell

// The friend list's card, in the friends page's scroll view: only the rows
// the page shows are made. Rows spring in and fade out as the list changes;
// the model keeps each shown row's delegate for as long as its friend stays,
// so a row's menu and dialog outlive changes of other rows. The card's face
// follows the rows with the same spring.
Item {
    id: card
    property var model
    property Flickable scroll
    property var store
    property var actions
    signal open(var friend)
    // The friend under the resting pointer, "" for none.
    readonly property string pointedKey: card.model && list.pointedRow >= 0 ? card.model.keyAt(list.pointedRow) : ""
    // The list's whole length, which the card reaches with a spring, and the
    // distance from one row's top to the next's.
    readonly property alias fullHeight: list.fullHeight
    readonly property real rowPitch: list.rowHeight + list.spacing

    readonly property real response: 0.5
    readonly property real dampingFraction: 0.85
    readonly property int fadeMs: SpringCurve.duration(response, dampingFraction)

    implicitHeight: face.height
    visible: (card.model && card.model.count > 0) || face.height > 0.5
    // The face takes its first height at once; only later changes spring.
    property bool laidOut: false

    function handKeyboardOn(leaving) {
        const x = leaving.width / 2
        const after = list.itemAt(x, leaving.y + leaving.height + list.spacing + 1)
        const before = list.itemAt(x, leaving.y - list.spacing - 1)
        const next = after && after !== leaving ? after : before && before !== leaving ? before : null
        if (next && next.friendRow)
            next.friendRow.takeKeyboard()
        else
            list.forceActiveFocus()
    }

    VmCard {
        id: face
        x: 20
        width: parent.width - 40
        height: list.fullHeight
        radius: 24
        fill: VM.surface
        clip: true
        Behavior on height {
            enabled: card.laidOut
            Spring { response: card.response; dampingFraction: card.dampingFraction }
        }

        PageListView {
            id: list
            objectName: "friendListView"
            width: parent.width
            scroll: card.scroll
            rows: card.model
            keepsPlace: true
            // A friend's row (`FriendRow`): its avatar and padding.
            rowHeight: 46 + 24
            // The hairline between two rows lies in this gap.
            spacing: 1
            // Rows are made as they come into sight, none ahead of it: a row
            // made ahead of time, over several frames, may be asked for by
            // its place in the list while a change takes that place away.
            cacheBuffer: 0
            onFullHeightChanged: {
                if (fullHeight > 0 && !card.laidOut)
                    Qt.callLater(() => card.laidOut = true)
            }

            delegate: Item {
                id: slot
                required property int index
                required property var record
                width: ListView.view.width
                height: row.height
                readonly property alias friendRow: row
                // A friend who goes fades out in his place, which the rows
                // below fill once he is gone. The keyboard he held goes on to
                // the row after his, or before it at the list's end.
                ListView.onRemove: {
                    const keys = row.keyboardGoesOn
                    list.rowLeaving(slot)
                    leaving.start()
                    if (keys)
                        card.handKeyboardOn(slot)
                }
                SequentialAnimation {
                    id: leaving
                    PropertyAction { target: slot; property: "ListView.delayRemove"; value: true }
                    ParallelAnimation {
                        NumberAnimation { target: slot; property: "opacity"; to: 0; duration: card.fadeMs }
                        NumberAnimation { target: slot; property: "scale"; to: 0.95; duration: card.fadeMs }
                    }
                    PropertyAction { target: slot; property: "ListView.delayRemove"; value: false }
                    ScriptAction { script: list.rowLeft() }
                }
                RowDivider { y: -height; visible: slot.index > 0 }
                FriendRow {
                    id: row
                    objectName: "friendRow_" + slot.record.id
                    width: parent.width
                    friend: slot.record
                    store: card.store
                    actions: card.actions
                    onOpen: card.open(slot.record)
                }
            }

            // Rows take their new places at once, so that they never lie
            // over each other nor leave a hole; the page keeps the row the
            // reader looks at where it is. A row that comes springs in where
            // it goes; a row moved or displaced while it was still entering
            // ends fully shown.
            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: card.fadeMs }
                NumberAnimation {
                    property: "scale"; from: 0.95; to: 1; duration: card.fadeMs
                    easing.type: Easing.OutBack; easing.overshoot: SpringCurve.overshoot(card.dampingFraction)
                }
            }
            move: Transition {
                NumberAnimation { properties: "opacity,scale"; to: 1; duration: card.fadeMs }
            }
            displaced: Transition {
                NumberAnimation { properties: "opacity,scale"; to: 1; duration: card.fadeMs }
            }
        }
    }
}
