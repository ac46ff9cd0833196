import QtQuick
import Velmorra
import Velmorra.Shell

// The page title of the games screens, its full stop in the games accent,
// and the line under it.
Column {
    id: block
    property string title
    property string subtitle

    spacing: 6
    leftPadding: 20
    rightPadding: 20

    Row {
        KitText {
            text: block.title
            font.pixelSize: 38
            font.weight: Font.Black
        }
        KitText {
            text: "."
            font.pixelSize: 38
            font.weight: Font.Black
            color: VM.gamesAccent
        }
    }
    KitText {
        width: block.width - 40
        text: block.subtitle
        font.pixelSize: 15
        color: VM.textSecondary
        wrapMode: Text.Wrap
    }
}
