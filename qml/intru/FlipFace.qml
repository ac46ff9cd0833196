import QtQuick
import Velmorra.Intru

// One face of a flipping view: shown only on its own side of the turn, so
// exactly one face is visible at any angle.
Item {
    property real angle: 0
    property bool isFront: false

    opacity: IntruDraw.flipFaceOpacity(angle, isFront)
}
