import QtQuick
import Velmorra
import Velmorra.Shell

// The heading of a party step screen: a spaced kicker in the screen's
// colour, a large white title of at most two lines and an optional
// explanation that is never cut.
Column {
    id: root
    property string kicker
    property string title
    property string subtitle
    property color tint: VM.gamesAccent

    width: parent ? parent.width : 0
    spacing: 6

    KitText {
        objectName: root.objectName ? root.objectName + "Kicker" : ""
        x: 28
        width: root.width - 56
        text: root.kicker
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 1.6
        color: root.tint
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    FitText {
        objectName: root.objectName ? root.objectName + "Title" : ""
        x: 28
        width: root.width - 56
        height: Math.min(implicitHeight, 2 * 34)
        text: root.title
        font.pixelSize: 28
        font.weight: Font.Black
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 2
        minimumScale: 0.6
    }
    Item { width: 1; height: 2; visible: root.subtitle.length > 0 }
    KitText {
        objectName: root.objectName ? root.objectName + "Subtitle" : ""
        visible: root.subtitle.length > 0
        x: 28
        width: root.width - 56
        text: root.subtitle
        font.pixelSize: 15
        color: VM.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
