import QtQuick
import Velmorra.Shell

// A list that lies in a page's scroll view, among the page's other blocks,
// and makes only the rows the page shows. The view is as tall as the page
// and moves along the list's whole height (`fullHeight`, which the item
// holding it lays out) so as to cover what the page shows; while the list
// is hidden (its tab not shown, its block swapped out) it holds no row.
// Rows of one height, with `spacing` between them, keep `fullHeight` exact;
// rows of different heights are measured first (`rowHeight`).
ListView {
    id: list
    // The page's scroll view.
    property Flickable scroll
    // The rows to show, handed to the view only while it is visible.
    property var rows
    // For rows of different heights: a function of a row's index that
    // knows its height from what it shows, without making the row, so that
    // the list knows its whole length and where each row lies (`RowPlaces`).
    // Delegates then take `heightAt(index)` as their height.
    property var rowHeight: null
    // Keeps the rows in sight where they are on screen while the list, or
    // the page above it, changes (`ReaderPlace`).
    property bool keepsPlace: false
    // Kept while the view holds no row, so that the page keeps its length,
    // and its scroll, while the list is hidden.
    readonly property real fullHeight: !model ? kept : rowHeight ? places.fullHeight : contentHeight
    property real kept: 0

    RowPlaces {
        id: places
        rows: list.rowHeight ? list.model : null
        rowHeight: list.rowHeight
        spacing: list.spacing
        width: list.width
        onPlacesChanged: list.follow()
    }
    function heightAt(index) {
        places.revision
        return places.heightAt(index)
    }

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

    // Rows of one height lie where the view puts them; rows measured first
    // are placed by the one at the page's top edge.
    property bool following: false
    function follow() {
        const top = Math.max(0, Math.min(pageTop, fullHeight - height))
        if (!rowHeight) {
            y = top
            if (contentY !== originY + top)
                contentY = originY + top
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
        // The view keeps its scroll to whole pixels: the list takes up what
        // is left over, so that its rows stay where they were measured.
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
    onContentYChanged: if (rowHeight || contentY !== originY + y) follow()
    Component.onCompleted: follow()

    HoverHandler { id: pointer; parent: list.scroll; enabled: list.keepsPlace }
    ReaderPlace { view: list; pointer: pointer; enabled: list.keepsPlace }
}
