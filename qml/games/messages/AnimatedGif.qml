import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// A GIF filling its frame: the shimmering placeholder until the frames are
// there (at once when they are cached), then the frames playing.
Item {
    id: gif
    property url url
    property real maxPixel: 480
    readonly property bool ready: player.ready

    GifPlaceholder {
        anchors.fill: parent
        opacity: player.ready ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }
    AnimatedGifItem {
        id: player
        objectName: "gifPlayer"
        anchors.fill: parent
        url: gif.url
        maxPixel: gif.maxPixel
        opacity: ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }
}
