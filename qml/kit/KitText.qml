import QtQuick
import Velmorra

// Text of the kit: Inter, white, and plain text unless a screen asks for
// more, so markup in a pseudo or a message is shown as typed.
Text {
    color: "white"
    textFormat: Text.PlainText
    font.family: "Inter"
    font.pixelSize: 17
}
