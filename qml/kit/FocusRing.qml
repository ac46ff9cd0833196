import QtQuick

// The ring round a control that holds the keyboard: white, as the date
// picker's "Valider" shows it, drawn a little outside the control so that
// it shows on a white button as well as on a dark one.
Rectangle {
    property bool shown: false
    // The control's own corner radius; the ring keeps its distance from it.
    property real controlRadius: 0
    readonly property real gap: 3

    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: controlRadius > 0 ? controlRadius + gap + border.width : 0
    color: "transparent"
    border.width: 2
    border.color: "white"
    visible: shown
}
