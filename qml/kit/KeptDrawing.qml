import QtQuick
import QtQuick.Window
import Velmorra
import Velmorra.Shell

// A drawing that never changes, shown as a picture: the `drawing` (the
// default child, filling this item) is loaded live, drawn once into a
// picture kept under `key` (with the pixel ratio) and then unloaded with
// every layer and effect it holds. Items of one key share one picture, and
// the drawing is loaded only until that picture shows; a new key draws again.
Item {
    id: kept
    // Names what is drawn at this item's size: the same key, the same pixels.
    property string key
    default property Component drawing

    readonly property string pictureKey: key + "@" + Screen.devicePixelRatio
    readonly property bool hasPicture: CoverPictures.revision >= 0 && CoverPictures.has(pictureKey)
    readonly property bool shown: picture.status === Image.Ready
    property bool grabbing: false

    // The loader is grabbed, not the drawing in it: a grab lives only as long
    // as the item it was taken of, and the drawing goes once its picture shows.
    function grab() {
        const window = kept.Window.window
        if (grabbing || hasPicture || !window || !window.visible || !live.item)
            return
        const key = pictureKey
        grabbing = live.grabToImage(result => {
            grabbing = false
            if (pictureKey === key)
                CoverPictures.keep(key, result.image)
            else
                grab()
        }, Qt.size(Math.ceil(width * Screen.devicePixelRatio), Math.ceil(height * Screen.devicePixelRatio)))
    }

    onPictureKeyChanged: Qt.callLater(grab)
    Window.onWindowChanged: Qt.callLater(grab)
    Connections {
        target: kept.Window.window
        function onVisibleChanged() {
            kept.grab()
        }
    }

    Image {
        id: picture
        objectName: "bakedPicture"
        anchors.fill: parent
        source: kept.hasPicture ? "image://coverpictures/" + kept.pictureKey : ""
        smooth: true
        visible: kept.shown
    }
    Loader {
        id: live
        anchors.fill: parent
        active: !kept.shown
        onLoaded: Qt.callLater(kept.grab)
        sourceComponent: kept.drawing
    }
}
