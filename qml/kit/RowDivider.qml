import QtQuick
import Velmorra.Shell

// The hairline between two rows of a group card, clear of the row's icon.
Item {
    width: parent ? parent.width : 0
    height: 1
    Rectangle {
        x: 74
        width: parent.width - 74
        height: 1
        color: VM.hairline
    }
}
