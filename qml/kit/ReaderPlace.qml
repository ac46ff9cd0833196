import QtQuick

// Keeps what a reader sees of a page list where it is on screen while the
// list changes under it: when rows move, come or go, or when the page grows
// or shrinks above them, the page's scroll moves by as much. The row under
// the pointer stays under it, wherever it went; without a pointer over the
// list, the rows in sight that moved together stay (once the page is
// scrolled into the list). The list's rows are one height and its model
// answers `keyAt(row)` and `indexOf(key)`, and tells `rowsUpdated()` once
// the view has taken in a change of its rows.
QtObject {
    id: place
    // The PageListView whose rows are kept.
    required property ListView view
    // Tells where the pointer is over the page's scroll view.
    required property HoverHandler pointer
    property bool enabled: true

    // As the reader last saw the page: the list's top edge along the page,
    // the page's scroll, and for each row in sight its key and its distance
    // from the page's top edge; the key of the row under the pointer.
    property var seen: null
    // The row kept first (under the pointer, or the first in sight), whose
    // moves in the list are watched.
    property Item anchor: null
    property point pointed
    // True while the page is being scrolled back into place.
    property bool scrolling: false

    readonly property Connections pointerSignals: Connections {
        target: place.pointer
        enabled: place.enabled
        function onHoveredChanged() { place.look(true) }
        // Also told when the page moves under a pointer that stays.
        function onPointChanged() {
            const at = place.pointer.point.scenePosition
            if (at.x !== place.pointed.x || at.y !== place.pointed.y) {
                place.pointed = at
                place.look(true)
            }
        }
    }
    readonly property Connections modelSignals: Connections {
        target: place.view.model && typeof place.view.model.keyAt === "function" ? place.view.model : null
        enabled: place.enabled
        function onRowsUpdated() { place.keep("rows") }
    }
    readonly property Connections pageSignals: Connections {
        target: place.view.scroll
        enabled: place.enabled
        function onContentYChanged() { place.look(false) }
        function onContentHeightChanged() { place.keep("page") }
    }
    // The view also lays its rows out again by itself: when a row that
    // faded out in its place is gone.
    readonly property Connections viewSignals: Connections {
        target: place.view
        enabled: place.enabled
        function onOriginYChanged() { place.keep("anchor") }
        function onModelChanged() { place.seen = null }
        function onVisibleChanged() { place.seen = null }
    }
    readonly property Connections anchorSignals: Connections {
        target: place.anchor
        enabled: place.enabled
        function onYChanged() { place.keep("anchor") }
    }

    function listTop() {
        return view.parent.mapToItem(view.scroll.contentItem, 0, 0).y
    }

    function pitch() {
        return view.count > 0 ? (view.fullHeight + view.spacing) / view.count : 0
    }

    // The top of row `key` along the list, or NaN when it is gone.
    function rowTop(key) {
        const index = view.model.indexOf(key)
        if (index < 0)
            return NaN
        const item = view.itemAtIndex(index)
        return item ? item.y - view.originY : index * pitch()
    }

    function ready() {
        return enabled && view.scroll && modelSignals.target && view.visible && view.count > 0
    }

    // The page scrolled or the pointer moved: the reader may look at other
    // rows. A change of the page's layout not yet kept is kept first; the
    // page's own rounding of its scroll to whole pixels is no new look.
    function look(moved) {
        if (scrolling)
            return
        if (seen && ready() && Math.abs(seen.listTop - listTop()) > 0.01)
            keep("page")
        else if (moved || !seen || Math.abs(view.scroll.contentY - seen.contentY) >= 1)
            remember()
    }

    function remember() {
        seen = null
        anchor = null
        if (!ready())
            return
        const scroll = view.scroll
        const top = scroll.contentY - listTop()
        const from = Math.max(0, top)
        const to = Math.min(view.fullHeight, top + scroll.height)
        const scene = pointer.point.scenePosition
        const pointerAt = pointer.hovered ? top + scroll.mapFromItem(null, scene.x, scene.y).y : NaN
        const pointing = pointerAt >= from && pointerAt < to
        if (from >= to || !(pointing || top > 0))
            return
        const step = pitch()
        const shown = []
        let under = ""
        let first = null
        for (let i = Math.max(0, Math.floor(from / step) - 1); i < view.count; ++i) {
            const item = view.itemAtIndex(i)
            const y = item ? item.y - view.originY : i * step
            if (y >= to)
                break
            if (!item || y + item.height <= from)
                continue
            const key = view.model.keyAt(i)
            shown.push({ key: key, at: y - top })
            first = first || item
            if (pointerAt >= y && pointerAt < y + item.height) {
                under = key
                first = item
            }
        }
        seen = { listTop: listTop(), contentY: scroll.contentY, shown: shown, under: under }
        anchor = first
    }

    // Scrolls the page so that the rows the reader saw are where they were,
    // after a change of the rows ("rows"), of the page ("page") or of the
    // view's own layout ("anchor", seen on the first row kept while the view
    // may still be placing the others). After a change of the rows, what the
    // reader sees is taken anew.
    function keep(change) {
        if (scrolling)
            return
        if (!seen || !ready()) {
            remember()
            return
        }
        // The view's own moves while it takes a change in are this keep's.
        scrolling = true
        view.forceLayout()
        const scroll = view.scroll
        const top = scroll.contentY - listTop()
        let wanted = NaN
        const votes = {}
        let most = 0
        for (const row of seen.shown) {
            const y = rowTop(row.key)
            if (isNaN(y))
                continue
            const want = y - row.at
            if (row.key === seen.under || (change === "anchor" && !seen.under)) {
                wanted = want
                break
            }
            const vote = Math.round(want * 2) / 2
            votes[vote] = (votes[vote] || 0) + 1
            if (votes[vote] > most) {
                most = votes[vote]
                wanted = want
            }
        }
        if (!isNaN(wanted) && Math.abs(wanted - top) > 0.01) {
            const lowest = scroll.originY
            const highest = Math.max(lowest, scroll.originY + scroll.contentHeight - scroll.height)
            scroll.contentY = Math.min(highest, Math.max(lowest, scroll.contentY + wanted - top))
        }
        scrolling = false
        if (change === "rows") {
            remember()
        } else {
            seen.listTop = listTop()
            seen.contentY = scroll.contentY
        }
    }
}
