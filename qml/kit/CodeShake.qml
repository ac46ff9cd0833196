import QtQuick
import Velmorra

// The shake of a refused code: x = 9 · sin(3π · shakes). Each failure adds
// one to `shakes`, animated linearly over 0.4 s, so the row swings one and a
// half times and comes back to rest on every whole number.
Translate {
    property real shakes: 0
    x: 9 * Math.sin(3 * Math.PI * shakes)
    Behavior on shakes { NumberAnimation { duration: 400; easing.type: Easing.Linear } }
}
