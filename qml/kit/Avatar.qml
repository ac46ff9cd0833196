import QtQuick
import Velmorra
import Velmorra.Shell

// A player's disc in the games area: tinted from the name, its initial, an
// optional online dot. "Toi" is the local player and shows the neutral disc
// of the signed-in pseudo. A cached photo covers the disc; the online dot
// stays above it.
Item {
    id: avatar
    property string name
    property real size: 40
    property bool showsOnline: false

    readonly property bool isSelf: name === "Toi"
    readonly property color tint: [VM.gamesAccent, VM.jadeBright, Qt.rgba(154 / 255, 139 / 255, 1, 1),
                                   Qt.rgba(76 / 255, 141 / 255, 1, 1), VM.gold][Initials.tintIndex(name)]

    width: size
    height: size
    Accessible.ignored: true

    NeutralAvatar {
        visible: avatar.isSelf
        name: visible ? Initials.displayName(avatar.name) : ""
        size: avatar.size
    }
    Rectangle {
        visible: !avatar.isSelf
        anchors.fill: parent
        radius: width / 2
        border.width: 1
        border.color: Qt.rgba(avatar.tint.r, avatar.tint.g, avatar.tint.b, 0.55)
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: Qt.rgba(avatar.tint.r, avatar.tint.g, avatar.tint.b, 0.42) }
            GradientStop { position: 1; color: Qt.rgba(avatar.tint.r, avatar.tint.g, avatar.tint.b, 0.14) }
        }
        KitText {
            objectName: "initial"
            anchors.centerIn: parent
            text: Initials.of(avatar.name)
            font.pixelSize: 0.4 * avatar.size
            font.weight: Font.Bold
        }
    }
    PhotoDisc {
        name: Initials.displayName(avatar.name)
        size: avatar.size
    }
    Rectangle {
        visible: avatar.showsOnline
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 0.28 * avatar.size
        height: width
        radius: width / 2
        color: VM.jadeBright
        border.width: 2
        border.color: VM.bg
    }
}
