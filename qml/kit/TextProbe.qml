import QtQuick

// A text laid out out of sight, set up as a row sets up one of its texts:
// what that text takes at a width is known before the row is made (for a
// `PageListView.rowHeight`), and no row, photo or request comes of it.
KitText {
    id: probe
    visible: false
    // The height `text` takes at `width`.
    function heightOf(text, width) {
        probe.width = width
        probe.text = text
        return probe.implicitHeight
    }
    // The width `text` takes on one line.
    function widthOf(text) {
        probe.text = text
        return probe.implicitWidth
    }
}
