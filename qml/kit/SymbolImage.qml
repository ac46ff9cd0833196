import QtQuick
import Velmorra
import Velmorra.Shell

// A symbol asked for by its name ("chevron.left"), drawn from the icon font.
Text {
    property string name
    property real size: 17

    text: Symbol.glyph(name)
    font.family: Symbol.fontFamily
    font.pixelSize: size * 1.15
    color: "white"
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
