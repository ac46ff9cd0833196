import QtQuick
import Velmorra.Shell

// The opaque stand-in for the glass of surfaces that float over busy content
// (the card table's cards, the toast). No blur sits behind the glass here, so
// a see-through surface would mix the content's letters into its own.
Rectangle {
    color: VM.surfaceHigh
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.08)
}
