import QtQuick

// Rows of a keyed list drawn in their owner's coordinates, each fading in
// when it arrives and out before it goes: a list whose rows all stand at
// the origin, so that a delegate places its own content.
ListView {
    interactive: false
    spacing: 0
    add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 } }
    remove: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 250 } }
    displaced: Transition {}
}
