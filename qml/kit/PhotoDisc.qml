import QtQuick
import Velmorra.Shell

// The cached photo of `name` as a disc of `size`, with a faint ring inside
// its edge. Asking for it is what lets the cache fetch or revalidate it;
// without a photo the provider answers a transparent pixel and no ring shows,
// so the initials disc underneath stays visible.
Image {
    id: disc
    property string name
    property real size: 40

    readonly property bool available: Avatars !== null && name.length > 0
    readonly property bool hasPhoto: available && Avatars.revision >= 0 && Avatars.hasImage(name)

    width: size
    height: size
    visible: available && status === Image.Ready
    cache: false
    sourceSize: Qt.size(size * 2, size * 2)
    source: available ? "image://avatars/" + Avatars.revision + "/" + encodeURIComponent(name) : ""

    Rectangle {
        objectName: "ring"
        anchors.fill: parent
        visible: disc.hasPhoto
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.18)
    }
}
