import QtQuick

// "VELMORRA" on one line, heavy and rounded, shrinking to 60 % before it is cut.
Text {
    property real size: 17
    text: "VELMORRA"
    color: "white"
    font.family: LiveColors.rounded
    font.pixelSize: size
    font.weight: Font.ExtraBold
    font.letterSpacing: size * 0.16
    maximumLineCount: 1
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Math.round(size * 0.6)
    elide: Text.ElideRight
    textFormat: Text.PlainText
}
