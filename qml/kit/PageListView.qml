import QtQuick
import Velmorra.Shell

// A list that lies in a page's scroll view, among the page's other blocks,
// and makes only the rows the page shows. The view is as tall as the page
// and moves along the list's whole height (`fullHeight`, which the item
// holding it lays out) so as to cover what the page shows; while the list
// is hidden (its tab not shown, its block swapped out) it holds no row.
// Rows of one height, with `spacing` between them, keep `fullHeight` exact;
// with `rowHeight`, the list knows where each row lies before the rows are
// made (`RowPlaces`), and delegates take `heightAt(index)` as their height.
ListView {
    id: list
    // The page's scroll view.
    property Flickable scroll
    // The rows to show, handed to the view only while it is visible.
    property var rows
    // A row's height: a number, or a function of the row's index that knows
    // it from what the row shows, without making the row.
    property var rowHeight: null
    // Keeps the row the reader looks at where it is on screen while the
    // list, or the page above it, changes.
    property bool keepsPlace: false
    // With `keepsPlace`, the row under the resting pointer (-1 for none): it
    // holds its place on screen, and its model may hold its place in the
    // order until it is no longer pointed.
    readonly property int pointedRow: places.pointedRow
    // Kept while the view holds no row, so that the page keeps its length,
    // and its scroll, while the list is hidden.
    readonly property real fullHeight: !model ? kept : rowHeight !== null ? places.fullHeight : contentHeight
    property real kept: 0

    function heightAt(index) {
        places.revision
        return places.heightAt(index)
    }
    // For a delegate that fades out in its slot when its row goes: `item`
    // holds its place until `rowLeft()`.
    function rowLeaving(item) {
        places.holdPlace(item.mapToItem(parent, 0, 0).y, item.height)
    }
    function rowLeft() {
        places.rowLeft()
    }

    RowPlaces {
        id: places
        rowHeight: list.rowHeight
        view: list
        spacing: list.spacing
        width: list.width
        keepsPlace: list.keepsPlace
        scroll: list.scroll
        list: list.parent
        pointing: hover.hovered
        pointer: hover.point.scenePosition
        onPlacesChanged: list.follow()
    }
    HoverHandler { id: hover; parent: list.scroll; enabled: list.keepsPlace }

    interactive: false
    // No current row: the view would keep its delegate out of sight. A new
    // model makes its first row current.
    currentIndex: -1
    onModelChanged: currentIndex = -1
    height: scroll ? scroll.height : 0

    // The rows handed to the view while it is visible. Rows measured one by
    // one are measured before the view has them, so that every row it makes
    // has its height from the start: a view that made its rows without their
    // heights would make every row of the list, at its start, and place them
    // by heights they do not have.
    readonly property var shownRows: visible ? rows : null
    onShownRowsChanged: showRows()
    function showRows() {
        if (!shownRows)
            model = null
        places.rows = rowHeight !== null ? shownRows : null
        if (shownRows)
            model = shownRows
    }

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

    // Rows of one height lie where the view puts them; rows measured one by
    // one are placed by the one at the page's top edge.
    readonly property bool measured: typeof rowHeight === "function"
    property bool following: false
    function follow() {
        const top = Math.max(0, Math.min(pageTop, fullHeight - height))
        if (!measured) {
            if (contentY !== originY + top)
                contentY = originY + top
            // The view keeps its scroll to whole pixels: the list takes up
            // what is left over, so that its rows stay where the page has them.
            y = contentY - originY
            return
        }
        if (following)
            return
        if (count === 0 || places.count !== count) {
            y = top
            return
        }
        following = true
        const first = places.rowAt(top)
        if (!itemAtIndex(first))
            positionViewAtIndex(first, ListView.Beginning)
        const item = itemAtIndex(first)
        const wanted = item ? item.y + top - places.startOf(first) : contentY
        if (contentY !== wanted)
            contentY = wanted
        y = top + contentY - wanted
        following = false
    }
    onCountChanged: follow()
    onPageTopChanged: follow()
    onFullHeightChanged: {
        if (model)
            kept = fullHeight
        follow()
    }
    onHeightChanged: follow()
    onOriginYChanged: follow()
    // The view puts itself back at the list's start when its rows are reset.
    onContentYChanged: follow()
    Component.onCompleted: {
        showRows()
        follow()
    }
}
