import QtQuick
import Velmorra.Shell

// The surface of the cards laid over the table (rules, specials, heist,
// verdict, duel, reactions, introduction). Opaque: no blur sits behind the
// glass here, and the busy table must not show through their text.
Rectangle {
    color: VM.surfaceHigh
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.08)
}
