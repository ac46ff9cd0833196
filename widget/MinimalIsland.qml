import QtQuick

// The minimal island: the mark alone.
Rectangle {
    objectName: "minimalPresentation"
    width: 37
    height: 37
    radius: 18.5
    color: "black"
    border.width: 1
    border.color: Qt.rgba(LiveColors.jade.r, LiveColors.jade.g, LiveColors.jade.b, 0.35)
    Mark { anchors.centerIn: parent; size: 20 }
}
