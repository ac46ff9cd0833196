import QtQuick
import Velmorra

// A games tab whose screens are still to come: the games background, the
// brand bar and the prototype note.
Item {
    GamesBackground { anchors.fill: parent }
    Column {
        width: parent.width
        topPadding: 8
        spacing: 18
        GamesTopBar { width: parent.width }
        PrototypeNote { width: parent.width }
    }
}
