import QtQuick
import Velmorra
import Velmorra.Shell

// A page's title followed by its full stop in the games accent.
Row {
    id: pageTitle
    property string title
    property real size: 28

    KitText {
        objectName: "pageTitle"
        text: pageTitle.title
        font.pixelSize: pageTitle.size
        font.weight: Font.Black
    }
    KitText {
        text: "."
        font.pixelSize: pageTitle.size
        font.weight: Font.Black
        color: VM.gamesAccent
    }
}
