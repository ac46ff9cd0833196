import QtQuick
import Velmorra

// The frame of a page pushed on a navigation stack: the games background, a
// round back button (its `backLabel` is only spoken) and the page below.
Item {
    id: page
    property string backLabel
    default property alias content: body.data
    signal back()

    GamesBackground { anchors.fill: parent }
    Column {
        anchors.fill: parent
        Item {
            width: parent.width
            height: 8 + 40 + 4
            CircleGlassButton {
                objectName: "pushedPageBack"
                x: 20
                y: 8
                symbol: "chevron.left"
                label: page.backLabel
                onClicked: page.back()
            }
        }
        Item {
            id: body
            width: parent.width
            height: parent.height - 52
        }
    }
}
