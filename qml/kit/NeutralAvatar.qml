import QtQuick
import Velmorra
import Velmorra.Shell

// A quiet disc with the first character of `name` in upper case, covered by
// the person's photo when the avatar cache has one.
Item {
    id: avatar
    property string name
    property real size: 40

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.10)
        border.color: Qt.rgba(1, 1, 1, 0.16)
        border.width: 1
    }
    KitText {
        objectName: "initial"
        anchors.centerIn: parent
        text: Initials.of(avatar.name)
        font.pixelSize: 0.4 * avatar.size
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.92)
    }
    PhotoDisc {
        objectName: "photo"
        name: avatar.name
        size: avatar.size
    }
}
