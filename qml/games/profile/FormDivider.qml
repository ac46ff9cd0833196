import QtQuick
import Velmorra
import Velmorra.Shell

// The hairline between two rows of the form's cards, 18 pt in.
Item {
    width: parent ? parent.width : 0
    height: 1
    Rectangle { x: 18; width: parent.width - 18; height: 1; color: VM.hairline }
}
