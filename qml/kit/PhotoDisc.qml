import QtQuick
import Velmorra.Shell

// The cached photo of `name` as a disc of `size`. Asking for it is what lets
// the cache fetch or revalidate it; without a photo the provider answers a
// transparent pixel.
Image {
    id: disc
    property string name
    property real size: 40

    readonly property bool available: Avatars !== null && name.length > 0

    width: size
    height: size
    visible: available && status === Image.Ready
    cache: false
    sourceSize: Qt.size(size * 2, size * 2)
    source: available ? "image://avatars/" + Avatars.revision + "/" + encodeURIComponent(name) : ""
}
