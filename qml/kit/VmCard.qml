import QtQuick
import Velmorra
import Velmorra.Shell

// The card surface: `fill` in a rounded rectangle with a 1 pt hairline drawn
// inside its edge. Lay content over it as children.
Rectangle {
    property color fill: VM.surface

    color: fill
    border.color: VM.hairline
    border.width: 1
}
