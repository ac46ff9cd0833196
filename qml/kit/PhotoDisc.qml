import QtQuick
import Velmorra.Shell

// The cached photo of `name` as a disc of `size`, with a faint ring inside
// its edge. Showing it asks the avatar store, which fetches or revalidates
// it once due; without a photo the provider answers a transparent pixel and
// no ring shows, so the initials disc underneath stays visible. The source
// changes only when this person's photo does, so other people's photos
// redraw nothing here, and discs of one person at one size share one image.
Image {
    id: disc
    property string name
    property real size: 40

    readonly property bool available: Avatars !== null && name.length > 0

    width: size
    height: size
    visible: available && status === Image.Ready
    sourceSize: Qt.size(size * 2, size * 2)
    source: photo.url

    AvatarSource {
        id: photo
        store: Avatars
        name: disc.name
    }

    Rectangle {
        objectName: "ring"
        anchors.fill: parent
        visible: photo.hasPhoto
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.18)
    }
}
