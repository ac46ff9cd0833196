pragma Singleton
import QtQuick

// The widget's two colours and its rounded face.
QtObject {
    readonly property color jade: Qt.rgba(0.37, 0.82, 0.72, 1)
    readonly property color deep: Qt.rgba(0.03, 0.14, 0.12, 1)
    readonly property string rounded: "Quicksand"
}
