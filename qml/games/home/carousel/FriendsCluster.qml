import QtQuick
import Velmorra
import Velmorra.Shell

// The friends card's emblem: two faint rings, up to three online friends
// around them and the globe in the middle. `friends` holds rows with `id`
// and `name`.
Item {
    id: cluster
    property var friends

    width: 0
    height: 0

    Rectangle {
        anchors.centerIn: parent
        width: 116
        height: 116
        radius: 58
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)
    }
    Rectangle {
        anchors.centerIn: parent
        width: 180
        height: 180
        radius: 90
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.05)
    }
    Repeater {
        model: cluster.friends
        delegate: Item {
            required property int index
            required property string name
            // Top-left, top-right, bottom-right of the globe.
            readonly property real angle: [-135, -45, 45][index % 3] * Math.PI / 180
            objectName: "clusterFriend" + index
            x: Math.cos(angle) * 58 - 20
            y: Math.sin(angle) * 58 - 20
            width: 40
            height: 40
            Avatar {
                name: parent.name
                size: 40
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: "transparent"
                border.width: 2
                border.color: VM.bg
            }
        }
    }
    Image {
        anchors.centerIn: parent
        width: 50
        height: 50
        source: Art.url("GlobeCoral")
        sourceSize: Qt.size(100, 100)
        fillMode: Image.PreserveAspectFit
        layer.enabled: true
        layer.effect: KitShadow {
            color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.5)
            sigma: 14
        }
    }
}
