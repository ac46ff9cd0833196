import QtQuick

// The widget's window content: one presentation when `presentation` names
// it; otherwise the compact island above the lock-screen row, the island
// expanding while the pointer is on it. A tap anywhere asks for the app.
Item {
    id: root
    property string presentation: ""
    property string label: ""
    signal tapped()
    readonly property string shown: presentation !== "" ? presentation : (hover.hovered ? "expanded" : "compact")

    width: 393
    height: presentation !== "" ? current.height + 16 : island.height + 12 + lock.height + 16

    TapHandler { onTapped: root.tapped() }

    Item {
        id: island
        visible: root.presentation === ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: islandLoader.width
        height: islandLoader.height
        HoverHandler { id: hover }
        Loader {
            id: islandLoader
            sourceComponent: root.shown === "expanded" ? expanded : compact
        }
    }
    LockScreenView {
        id: lock
        visible: root.presentation === ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: island.y + island.height + 12
        width: 361
        label: root.label
    }

    Loader {
        id: current
        visible: root.presentation !== ""
        active: visible
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        sourceComponent: {
            switch (root.presentation) {
            case "lock": return lockOnly
            case "expanded": return expanded
            case "compact": return compact
            case "minimal": return minimal
            }
            return null
        }
    }

    Component { id: lockOnly; LockScreenView { width: 361; label: root.label } }
    Component { id: expanded; ExpandedIsland { width: 371; label: root.label } }
    Component { id: compact; CompactIsland {} }
    Component { id: minimal; MinimalIsland {} }
}
