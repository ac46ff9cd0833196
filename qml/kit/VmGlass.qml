import QtQuick
import Velmorra

// The translucent glass surface behind buttons, pills and toasts. Set
// `radius` to height / 2 for a capsule or a circle.
Rectangle {
    color: Qt.rgba(1, 1, 1, 0.11)
}
