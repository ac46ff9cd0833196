import QtQuick

// A row's fill inside a rounded card: the first and last rows follow the
// card's corners instead of painting square ones past them.
Item {
    property color color: "transparent"
    property real radius: 0
    property bool first: false
    property bool last: false

    clip: true
    Rectangle {
        width: parent.width
        y: parent.first ? 0 : -parent.radius
        height: parent.height + (parent.first ? 0 : parent.radius) + (parent.last ? 0 : parent.radius)
        radius: parent.radius
        color: parent.color
    }
}
