import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// One wheel of the date picker; `picked(index)` when the user turns it, clicks
// one of its shown rows, or moves it with the arrow keys. Left and Right pass
// the keyboard to the column beside it (`previous`, `next`); Return commits
// the picker (`committed`) and Escape drops it (`dropped`).
Tumbler {
    id: column
    property var label: index => String(index)
    property int current: 0
    property Item previous: null
    property Item next: null
    signal picked(int index)
    signal committed()
    signal dropped()

    height: 150
    visibleItemCount: 5
    focusPolicy: Qt.TabFocus
    currentIndex: current
    onMovingChanged: if (!moving && currentIndex !== current) picked(currentIndex)
    onCurrentIndexChanged: if (!moving && currentIndex !== current) picked(currentIndex)

    // Turns by `steps` rows, round the end when the column wraps.
    function turn(steps) {
        if (steps === 0 || count === 0)
            return
        const next = wrap ? ((currentIndex + steps) % count + count) % count
                          : Math.max(0, Math.min(count - 1, currentIndex + steps))
        if (next !== current)
            picked(next)
    }

    Keys.onUpPressed: turn(-1)
    Keys.onDownPressed: turn(1)
    Keys.onLeftPressed: if (previous) previous.forceActiveFocus(Qt.TabFocusReason)
    Keys.onRightPressed: if (next) next.forceActiveFocus(Qt.TabFocusReason)
    Keys.onReturnPressed: committed()
    Keys.onEnterPressed: committed()
    // Escape is the picker's before it is the page's way back.
    Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape
    Keys.onEscapePressed: dropped()

    WheelSteps {
        id: wheelSteps
        stepPixels: column.availableHeight / column.visibleItemCount
    }
    // A desktop wheel over the column turns it rather than the page around it.
    WheelHandler {
        target: null
        onWheel: event => column.turn(wheelSteps.take(event.angleDelta, event.pixelDelta))
    }

    delegate: KitText {
        id: row
        required property int index
        text: column.label(index)
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (column.visibleItemCount / 2)
        // A click on a shown row brings it to the middle; the column takes
        // a drag from it, and turns.
        MouseArea {
            anchors.fill: parent
            onClicked: if (row.index !== column.current) column.picked(row.index)
        }
    }
    Rectangle {
        z: -1
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 34
        radius: 8
        // The keyboard's column shows as such.
        color: column.visualFocus ? Qt.rgba(VM.jadeBright.r, VM.jadeBright.g, VM.jadeBright.b, 0.22)
                                  : Qt.rgba(1, 1, 1, 0.08)
    }
}
