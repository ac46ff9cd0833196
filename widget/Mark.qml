import QtQuick
import Qt5Compat.GraphicalEffects

// The globe mark, with a jade glow when asked.
Item {
    id: mark
    property real size: 40
    property bool glow: false
    width: size
    height: size

    Image {
        id: globe
        anchors.fill: parent
        source: "qrc:/velmorralive/Globe.svg"
        sourceSize: Qt.size(mark.size * 2, mark.size * 2)
        fillMode: Image.PreserveAspectFit
        visible: !mark.glow
    }
    DropShadow {
        visible: mark.glow
        anchors.fill: globe
        source: globe
        radius: mark.size * 0.22
        samples: 17
        color: Qt.rgba(LiveColors.jade.r, LiveColors.jade.g, LiveColors.jade.b, 0.55)
    }
}
