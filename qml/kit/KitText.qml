import QtQuick
import Velmorra
import Velmorra.Shell

// Text of the kit: Inter, white, and plain text unless a screen asks for
// more, so markup in a pseudo or a message is shown as typed. French marks
// stay with their word: the text is drawn with no-break spaces before » ? ! : ;
// and after «, while `text` keeps what the screen gave.
Text {
    id: kit
    property string text

    onTextChanged: Typography.show(kit, text)
    onTextFormatChanged: Typography.show(kit, text)

    color: "white"
    textFormat: Text.PlainText
    font.family: "Inter"
    font.pixelSize: 17
}
