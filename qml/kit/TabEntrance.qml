import QtQuick
import Velmorra

// A tab's content fades in while rising 8 pt when it first appears, and
// again each time the selected tab becomes `tab` once more.
Item {
    id: entrance
    property string tab
    property string selectedTab
    default property alias content: holder.data

    property bool shown: false
    property bool animated: true

    Item {
        id: holder
        width: entrance.width
        height: entrance.height
        opacity: entrance.shown ? 1 : 0
        y: entrance.shown ? 0 : 8
        Behavior on opacity { enabled: entrance.animated; NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
        Behavior on y { enabled: entrance.animated; NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
    }

    Component.onCompleted: shown = true
    onSelectedTabChanged: {
        if (selectedTab !== tab)
            return
        animated = false
        shown = false
        Qt.callLater(() => {
            entrance.animated = true
            entrance.shown = true
        })
    }
}
