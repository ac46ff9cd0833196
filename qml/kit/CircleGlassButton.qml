import QtQuick
import Velmorra
import Velmorra.Shell

// A 40 x 40 round glass button with a symbol; `label` is what a screen
// reader says.
KeyboardPressable {
    property string symbol
    property string label
    ringRadius: width / 2

    width: 40
    height: 40
    Accessible.name: label
    contentItem: Item {
        VmGlass { anchors.fill: parent; radius: width / 2 }
        SymbolImage {
            anchors.centerIn: parent
            name: symbol
            size: 16
            font.weight: Font.DemiBold
        }
    }
}
