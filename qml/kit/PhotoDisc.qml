import QtQuick
import QtQuick.Window

// One player's cached avatar photo as a disc, laid over the initials disc:
// with no photo it shows nothing and the initials show through. The picture
// comes from the "avatars" image provider; the store's revision is part of
// the address, so every change of the store asks again (which is also what
// starts revalidations as time passes).
Item {
    id: disc
    property string name
    property real size: 40
    // The AvatarStore.
    property QtObject photos: null

    readonly property bool hasPhoto: photos !== null && photos.revision >= 0 && photos.hasImage(name)

    width: size
    height: size
    Accessible.ignored: true

    Image {
        objectName: "photo"
        anchors.fill: parent
        visible: disc.hasPhoto
        cache: false
        asynchronous: false
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(Math.ceil(disc.size * Screen.devicePixelRatio),
                            Math.ceil(disc.size * Screen.devicePixelRatio))
        source: disc.photos !== null && disc.name.length > 0
                ? "image://avatars/" + disc.photos.revision + "/" + encodeURIComponent(disc.name)
                : ""
    }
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
