import QtQuick

// A list that lies in a page's scroll view, among the page's other blocks,
// and makes only the rows the page shows. The view is as tall as the page
// and moves along the list's whole height (`fullHeight`, which the item
// holding it lays out) so as to cover what the page shows; while the list
// is hidden (its tab not shown, its block swapped out) it holds no row.
// Rows of one height, with `spacing` between them, keep `fullHeight` exact.
ListView {
    id: list
    // The page's scroll view.
    property Flickable scroll
    // The rows to show, handed to the view only while it is visible.
    property var rows
    // Keeps the rows in sight where they are on screen while the list, or
    // the page above it, changes (`ReaderPlace`).
    property bool keepsPlace: false
    // Kept while the view holds no row, so that the page keeps its length,
    // and its scroll, while the list is hidden.
    readonly property real fullHeight: model ? contentHeight : kept
    property real kept: 0
    onContentHeightChanged: if (model) kept = contentHeight

    interactive: false
    // No current row: the view would keep its delegate out of sight. A new
    // model makes its first row current.
    currentIndex: -1
    onModelChanged: currentIndex = -1
    height: scroll ? scroll.height : 0
    model: visible ? rows : null

    // The page's top edge along the list's parent. Read again on every
    // scroll and every change of the page's layout.
    readonly property real pageTop: {
        if (!scroll || !parent)
            return 0
        scroll.contentY
        scroll.contentHeight
        scroll.height
        return scroll.contentItem.mapToItem(parent, 0, scroll.contentY).y
    }

    function follow() {
        const top = Math.max(0, Math.min(pageTop, fullHeight - height))
        y = top
        if (contentY !== originY + top)
            contentY = originY + top
    }
    onPageTopChanged: follow()
    onFullHeightChanged: follow()
    onHeightChanged: follow()
    onOriginYChanged: follow()
    // The view puts itself back at the list's start when its rows are reset.
    onContentYChanged: if (contentY !== originY + y) follow()
    Component.onCompleted: follow()

    HoverHandler { id: pointer; parent: list.scroll; enabled: list.keepsPlace }
    ReaderPlace { view: list; pointer: pointer; enabled: list.keepsPlace }
}
