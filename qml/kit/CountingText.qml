import QtQuick
import Velmorra
import Velmorra.Shell

// A number that counts: on a change the old value rises and fades out while
// the new one rises into its place.
Item {
    id: counter
    property int value: 0
    property string text: String(value)
    property font font
    property color color: "white"

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight
    clip: true

    property string previous: ""
    property real progress: 1

    // The first number is set while the counter is made, when nothing
    // changed: a row coming into view shows its count at once.
    property bool made: false
    Component.onCompleted: made = true

    onTextChanged: {
        if (!made)
            return
        previous = shown.text === text ? "" : shown.text
        rise.restart()
    }

    NumberAnimation on progress {
        id: rise
        running: false
        from: 0
        to: 1
        duration: SpringCurve.duration(0.5, 0.85)
        easing.type: Easing.OutCubic
    }

    KitText {
        id: leaving
        visible: counter.progress < 1 && counter.previous !== ""
        text: counter.previous
        font: counter.font
        color: counter.color
        anchors.horizontalCenter: parent.horizontalCenter
        y: -counter.progress * counter.height * 0.8
        opacity: 1 - counter.progress
    }
    KitText {
        id: shown
        text: counter.text
        font: counter.font
        color: counter.color
        anchors.horizontalCenter: parent.horizontalCenter
        y: (1 - counter.progress) * counter.height * 0.8
        opacity: counter.previous === "" ? 1 : counter.progress
    }
}
