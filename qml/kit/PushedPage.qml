import QtQuick
import Velmorra

// The frame of a page pushed on a navigation stack: the games background, a
// round back button (its `backLabel` is only spoken), an inline title when
// the page has one, and the page below.
Item {
    id: page
    property string backLabel
    property string title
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
            KitText {
                objectName: "pushedPageTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8 + (40 - height) / 2
                width: parent.width - 2 * (20 + 40 + 8)
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                visible: text.length > 0
                text: page.title
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
        }
        Item {
            id: body
            width: parent.width
            height: parent.height - 52
        }
    }
}
