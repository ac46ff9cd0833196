import QtQuick
import Velmorra
import Velmorra.Shell

// The friend list's card. Rows spring in, out and into their new places as
// the list changes; the model keeps each row's delegate for as long as its
// friend stays, so a row's menu and dialog outlive changes of other rows.
// The card's face follows the rows with the same spring.
Item {
    id: card
    property var model
    property var store
    property var actions
    signal open(var friend)

    readonly property real response: 0.5
    readonly property real dampingFraction: 0.85
    readonly property int fadeMs: SpringCurve.duration(response, dampingFraction)

    implicitHeight: face.height
    visible: rows.count > 0 || face.height > 0.5
    // The face takes its first height at once; only later changes spring.
    property bool laidOut: false

    VmCard {
        id: face
        x: 20
        width: parent.width - 40
        height: rows.contentHeight
        radius: 24
        fill: VM.surface
        clip: true
        Behavior on height {
            enabled: card.laidOut
            Spring { response: card.response; dampingFraction: card.dampingFraction }
        }

        ListView {
            id: rows
            objectName: "friendListView"
            // Rows fading out, still held by the view until their exit ends.
            property int leaving: 0
            property real held: 0
            width: parent.width
            // A resized view lays its rows out again and drops those still
            // fading out: it grows at once, and shrinks once none is leaving.
            height: held
            interactive: false
            model: card.model
            onContentHeightChanged: {
                if (leaving === 0 || contentHeight > held)
                    held = contentHeight
                if (contentHeight > 0 && !card.laidOut)
                    Qt.callLater(() => card.laidOut = true)
            }
            onLeavingChanged: if (leaving === 0) held = contentHeight

            delegate: Column {
                id: slot
                required property int index
                required property var record
                width: ListView.view.width
                RowDivider { visible: slot.index > 0 }
                property bool leaves: false
                ListView.onRemove: {
                    leaves = true
                    rows.leaving += 1
                }
                Component.onDestruction: if (leaves) rows.leaving -= 1
                FriendRow {
                    objectName: "friendRow_" + slot.record.id
                    width: parent.width
                    friend: slot.record
                    store: card.store
                    actions: card.actions
                    onOpen: card.open(slot.record)
                }
            }

            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: card.fadeMs }
                NumberAnimation {
                    property: "scale"; from: 0.95; to: 1; duration: card.fadeMs
                    easing.type: Easing.OutBack; easing.overshoot: SpringCurve.overshoot(card.dampingFraction)
                }
            }
            remove: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: card.fadeMs }
                NumberAnimation { property: "scale"; to: 0.95; duration: card.fadeMs }
            }
            // A row displaced while it was still entering ends fully shown.
            displaced: Transition {
                Spring { targetProperty: "y"; response: card.response; dampingFraction: card.dampingFraction }
                NumberAnimation { properties: "opacity,scale"; to: 1; duration: card.fadeMs }
            }
            move: Transition {
                Spring { targetProperty: "y"; response: card.response; dampingFraction: card.dampingFraction }
            }
        }
    }
}
