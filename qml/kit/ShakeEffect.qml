import QtQuick
import Velmorra

// A horizontal shake for `transform`: every rise of `shakes` by 1 plays one
// shake of `travel` points over `duration` ms, ending at rest. The shift is
// travel · sin(2π · 4 · t) · (1 − frac(t)) for the animated value t.
Translate {
    id: effect
    property real travel: 9
    property real shakes: 0
    property int duration: 550
    property real t: shakes

    Behavior on t { NumberAnimation { duration: effect.duration; easing.type: Easing.Linear } }
    x: travel * Math.sin(2 * Math.PI * 4 * t) * (1 - (t - Math.floor(t)))
}
