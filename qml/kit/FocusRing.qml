import QtQuick

// The ring round a control that holds the keyboard: white, as the date
// picker's "Valider" shows it, drawn a little outside the control so that
// it shows on a white button as well as on a dark one, and edged in dark so
// that it shows over a light picture too. When it shows, the pages that
// scroll round the control bring it into sight, as a browser does for what
// Tab reaches.
Rectangle {
    id: ring
    property bool shown: false
    // The control's own corner radius; the ring keeps its distance from it.
    property real controlRadius: 0
    readonly property real gap: 3

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: controlRadius > 0 ? controlRadius + gap + border.width : 0
    color: "transparent"
    border.width: 2
    border.color: "white"
    visible: shown
    // After the change of focus is through: the scroll moves what holds it.
    onShownChanged: if (shown) Qt.callLater(reveal)

    // The dark edges, outside and inside the white.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -border.width
        radius: ring.radius > 0 ? ring.radius + border.width : 0
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.6)
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: ring.radius > 0 ? ring.radius - ring.border.width : 0
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.6)
    }

    // From the nearest scrolling page out, each scrolls the least that shows
    // the ring with a little room round it, within its bounds.
    function reveal() {
        const room = 12
        for (let page = ring.parent; page; page = page.parent) {
            // A view that keeps its current item in place (a carousel) moves
            // by its own rule.
            if (page.flickableDirection === undefined || !page.contentItem
                    || page.highlightRangeMode === ListView.StrictlyEnforceRange)
                continue
            const r = ring.mapToItem(page.contentItem, 0, 0, ring.width, ring.height)
            page.contentY = shift(page.contentY, page.height, r.y, r.height, room,
                                  page.originY - page.topMargin,
                                  page.originY + page.contentHeight + page.bottomMargin - page.height)
            page.contentX = shift(page.contentX, page.width, r.x, r.width, room,
                                  page.originX - page.leftMargin,
                                  page.originX + page.contentWidth + page.rightMargin - page.width)
        }
    }
    function shift(at, size, start, length, room, least, most) {
        let to = at
        if (start - room < at)
            to = start - room
        else if (start + length + room > at + size)
            to = start + length + room - size
        else
            return at
        return Math.max(least, Math.min(Math.max(least, most), to))
    }
}
