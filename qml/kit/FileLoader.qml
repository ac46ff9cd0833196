import QtQuick

// A Loader that builds its screen from the screen's file, once `wanted`,
// and keeps it. A screen named by its type in place has its file, and every
// file that one names, read and compiled with the file that holds it, built
// or not; named by its file, they are read when it is first built.
// `file` is resolved by the caller (Qt.resolvedUrl); `initial` holds the
// screen's properties at its creation (a Qt.binding keeps one bound).
Loader {
    property url file
    property var initial: ({})
    property bool wanted: true

    function build() {
        if (wanted && !item)
            setSource(file, initial)
    }
    onWantedChanged: build()
    Component.onCompleted: build()
}
