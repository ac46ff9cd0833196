import QtQuick
import Velmorra
import Velmorra.Shell

// Presents the player card for the target it is shown with; the card's own
// close and a drag away both clear the target.
BottomSheet {
    id: host
    objectName: "playerCardSheet"
    property var store
    property var target: null

    function show(value) {
        target = value
        open()
    }

    detent: "large"
    cornerRadius: 32
    sheetColor: VM.bg
    onClosed: target = null

    Loader {
        anchors.fill: parent
        active: host.target !== null
        sourceComponent: PlayerProfileSheet {
            target: host.target
            store: host.store
            onClose: host.close()
        }
    }
}
