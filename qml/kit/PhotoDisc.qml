import QtQuick
import Velmorra.Shell

// The photo of `name` as a disc of `size`, with a faint ring inside its
// edge; without a photo it draws nothing, so the initials disc underneath
// stays visible. The photo is decoded away from the thread that draws: the
// initials show until it is ready, then the photo in the same place and
// size, and when this person's photo changes the one drawn stays until the
// next is ready. The source changes only when this person's photo does, so
// other people's photos redraw nothing here, and discs of one person at one
// size share one image.
Item {
    id: disc
    property string name
    property real size: 40
    readonly property url source: current.source
    // The last photo made ready for this name.
    property url drawn

    width: size
    height: size
    visible: current.status === Image.Ready || previous.status === Image.Ready
    onNameChanged: drawn = ""

    AvatarSource {
        id: photo
        store: Avatars
        name: disc.name
    }

    Image {
        id: previous
        anchors.fill: parent
        asynchronous: true
        sourceSize: current.sourceSize
        source: current.status === Image.Loading ? disc.drawn : ""
        visible: status === Image.Ready
    }
    Image {
        id: current
        anchors.fill: parent
        asynchronous: true
        sourceSize: Qt.size(disc.size * 2, disc.size * 2)
        source: photo.url
        visible: status === Image.Ready
        onStatusChanged: {
            if (status === Image.Ready)
                disc.drawn = source
            else if (status === Image.Null)
                disc.drawn = ""
        }
    }

    Rectangle {
        objectName: "ring"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.18)
    }
}
