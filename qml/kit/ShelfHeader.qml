import QtQuick
import Velmorra
import Velmorra.Shell

// The heading of a shelf of games: large with an accent full stop on display
// shelves, plain bold otherwise, and a trailing link when there is an action.
// A long title wraps; the link stays on its first line's baseline.
Item {
    id: header
    property string title
    property string actionTitle: "Tout voir"
    property bool display: false
    property bool hasAction: false
    signal action()

    implicitHeight: Math.max(titleText.implicitHeight, link.visible ? link.y + link.height : 0)

    KitText {
        id: titleText
        objectName: "shelfTitle"
        x: 20
        width: parent.width - 40 - (link.visible ? link.width + 8 : 0)
        wrapMode: Text.Wrap
        // The full stop follows the last word, on its line, in the accent.
        textFormat: header.display ? Text.StyledText : Text.PlainText
        text: header.display
              ? header.title.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                + "<font color=\"" + VM.gamesAccent + "\">.</font>"
              : header.title
        font.pixelSize: header.display ? 24 : 20
        font.weight: header.display ? Font.Black : Font.Bold
    }
    KeyboardPressable {
        id: link
        objectName: "shelfAction"
        visible: header.hasAction
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.baseline: titleText.baseline
        baselineOffset: linkText.y + linkText.baselineOffset
        onClicked: header.action()
        contentItem: Row {
            spacing: 3
            KitText {
                id: linkText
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
