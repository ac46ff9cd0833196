import QtQuick
import Velmorra
import Velmorra.Shell

// The heading of a shelf of games: large with an accent dot on display
// shelves, plain bold otherwise, and a trailing link when there is an action.
Item {
    id: header
    property string title
    property string actionTitle: "Tout voir"
    property bool display: false
    property bool hasAction: false
    signal action()

    implicitHeight: Math.max(titleRow.implicitHeight, 30)

    Row {
        id: titleRow
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        KitText {
            text: header.title
            font.pixelSize: header.display ? 24 : 20
            font.weight: header.display ? Font.Black : Font.Bold
        }
        KitText {
            visible: header.display
            text: "."
            font.pixelSize: 24
            font.weight: Font.Black
            color: VM.gamesAccent
        }
    }
    PressableStyle {
        objectName: "shelfAction"
        visible: header.hasAction
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        height: 30
        onClicked: header.action()
        contentItem: Row {
            spacing: 3
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: header.actionTitle
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: VM.gamesAccent
            }
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.right"
                size: 11
                font.weight: Font.Bold
                color: VM.gamesAccent
            }
        }
    }
}
