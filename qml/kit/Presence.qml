import QtQuick
import Velmorra

// Shows `component` while `when` holds. A new `key` replaces the shown copy
// with a fresh one (an effect id, a banner text), so every copy runs its own
// entrance; a copy that leaves stays until its exit has run. The copies fill
// this item and take touches only where their content does.
Item {
    id: presence
    property bool when: false
    property var key
    property Component component
    // Entrance and exit: a fade and/or a scale from `fromScale` about `origin`.
    property bool fade: true
    property real fromScale: 1
    property int transformOrigin: Item.Center
    property int enterMs: 250
    property int exitMs: 250
    readonly property Item shown: current

    property Item current: null
    property bool ready: false

    function update() {
        if (!ready)
            return
        if (current && (!when || current.presenceKey !== key)) {
            current.leave()
            current = null
        }
        if (when && !current && component)
            current = copy.createObject(presence, { presenceKey: key })
    }

    onWhenChanged: update()
    onKeyChanged: update()
    Component.onCompleted: { ready = true; update() }

    Component {
        id: copy
        Item {
            id: holder
            property var presenceKey
            property real phase: 0
            anchors.fill: parent
            opacity: presence.fade ? phase : 1
            scale: presence.fromScale + (1 - presence.fromScale) * phase
            transformOrigin: presence.transformOrigin

            function leave() {
                enter.stop()
                exit.start()
            }

            Loader {
                anchors.fill: parent
                sourceComponent: presence.component
            }
            NumberAnimation on phase {
                id: enter
                to: 1
                duration: presence.enterMs
                easing.type: Easing.OutCubic
            }
            SequentialAnimation {
                id: exit
                NumberAnimation { target: holder; property: "phase"; to: 0; duration: presence.exitMs; easing.type: Easing.InCubic }
                ScriptAction { script: holder.destroy() }
            }
        }
    }
}
