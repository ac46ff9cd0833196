import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// A GIF filling its frame: the shimmering placeholder until the frames are
// there (at once when they are cached), then the frames playing. Neither
// moves while nobody can see it (`seen` false).
Item {
    id: gif
    property url url
    property real maxPixel: 480
    property bool seen: true
    readonly property bool ready: player.ready

    GifPlaceholder {
        anchors.fill: parent
        seen: gif.seen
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
        seen: gif.seen
        opacity: ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }
}
