import QtQuick

// The compact island: the small mark and the brand word in jade.
Rectangle {
    objectName: "compactPresentation"
    width: 250
    height: 37
    radius: 18.5
    color: "black"
    border.width: 1
    border.color: Qt.rgba(LiveColors.jade.r, LiveColors.jade.g, LiveColors.jade.b, 0.35)

    Mark { x: 8 + 2; anchors.verticalCenter: parent.verticalCenter; size: 22 }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 100
        horizontalAlignment: Text.AlignRight
        text: "VELMORRA"
        font.family: LiveColors.rounded
        font.pixelSize: 10
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.9
        color: LiveColors.jade
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        elide: Text.ElideRight
    }
}
