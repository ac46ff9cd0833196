import QtQuick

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
    // For rows of different heights: a function giving the height of the
    // row at an index before the row is made, so that the list knows its
    // whole length and where each row lies without making them. Delegates
    // then take `heightAt(index)` as their height.
    property var rowHeight: null
    // Keeps the rows in sight where they are on screen while the list, or
    // the page above it, changes (`ReaderPlace`).
    property bool keepsPlace: false
    // Kept while the view holds no row, so that the page keeps its length,
    // and its scroll, while the list is hidden.
    readonly property real fullHeight: !model ? kept : rowHeight ? measured : contentHeight
    property real kept: 0

    // Where each row starts along the list, from `rowHeight`.
    property var starts: []
    property real measured: 0

    function measure() {
        // The view takes in a change of its model's rows when it next lays
        // them out, and counts them again then.
        if (!rowHeight || !model || count !== (typeof model.rowCount === "function" ? model.rowCount() : count))
            return
        const out = []
        let at = 0
        for (let i = 0; i < count; ++i) {
            out.push(at)
            at += rowHeight(i) + spacing
        }
        starts = out
        measured = count > 0 ? at - spacing : 0
        follow()
    }
    // For `rowHeight`: a row like the list's own, made once, hidden, to be
    // measured (`heightOf`).
    property Component probe
    property Item probed: null
    // The height of the probe's row once laid out at the list's width with
    // `properties`.
    function heightOf(properties) {
        if (!probed)
            probed = probe.createObject(list, Object.assign({ visible: false, width: width }, properties))
        probed.width = width
        for (const name in properties)
            probed[name] = properties[name]
        layOut(probed)
        return probed.implicitHeight
    }
    // Rows and columns place their items when the window next draws: the
    // probe's are made to at once, the innermost first.
    function layOut(item) {
        for (let i = 0; i < item.children.length; ++i)
            layOut(item.children[i])
        if (typeof item.forceLayout === "function")
            item.forceLayout()
    }
    function heightAt(index) {
        if (index < 0 || index >= starts.length)
            return 0
        return (index + 1 < starts.length ? starts[index + 1] - spacing : measured) - starts[index]
    }
    // The row at `at` along the list.
    function rowAt(at) {
        let low = 0
        let high = starts.length - 1
        while (low < high) {
            const middle = Math.ceil((low + high) / 2)
            if (starts[middle] <= at)
                low = middle
            else
                high = middle - 1
        }
        return low
    }
    onCountChanged: measure()
    onWidthChanged: measure()
    onSpacingChanged: measure()
    onRowHeightChanged: measure()

    interactive: false
    // No current row: the view would keep its delegate out of sight. A new
    // model makes its first row current.
    currentIndex: -1
    onModelChanged: {
        currentIndex = -1
        measure()
    }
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
        if (count === 0 || starts.length !== count) {
            y = top
            return
        }
        following = true
        const first = rowAt(top)
        if (!itemAtIndex(first))
            positionViewAtIndex(first, ListView.Beginning)
        const item = itemAtIndex(first)
        const wanted = item ? item.y + top - starts[first] : contentY
        if (contentY !== wanted)
            contentY = wanted
        // The view keeps its scroll to whole pixels: the list takes up what
        // is left over, so that its rows stay where they were measured.
        y = top + contentY - wanted
        following = false
    }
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
