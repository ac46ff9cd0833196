import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The home's promo carousel: full-width cards for the featured game, the
// card game, the original game and a private room, paged one at a time,
// with page dots under them. It moves on by itself 6 s after the current
// card last changed, by the timer or by a swipe, while it can be seen
// (`seen` and shown) and neither the pointer rests over it nor the keyboard
// is on one of its buttons; never under Reduce Motion (the timer follows the
// app's preference itself).
Column {
    id: carousel
    property var store
    property real cardHeight: 262
    property bool seen: true

    readonly property var online: store ? store.onlineFriends : []
    // Whether the keyboard is on one of the cards' buttons.
    readonly property bool hasKeyboard: {
        for (let item = Window.activeFocusItem; item; item = item.parent) {
            if (item === carousel)
                return true
        }
        return false
    }

    spacing: 12

    PromoSlideModel {
        id: slides
    }
    Binding {
        target: slides
        property: "featured"
        value: carousel.store.featuredGame
        when: !!carousel.store
    }
    Binding {
        target: slides
        property: "players"
        value: {
            // Read so that a new preferred count re-evaluates the offer.
            carousel.store.preferredPlayers
            return carousel.store.players(carousel.store.featuredGame)
        }
        when: !!carousel.store
    }
    KeyedList {
        id: shownFriends
        keyRole: "id"
        roles: ["id", "name"]
        rows: carousel.online.slice(0, 3).map(f => ({ id: f.id, name: f.name }))
    }
    // A finger on the cards does not hold them; only a pointer does.
    HoverHandler {
        id: pointer
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
    }
    CarouselTimer {
        id: timer
        objectName: "carouselTimer"
        count: slides.count
        onScreen: carousel.visible && carousel.seen
        hovered: pointer.hovered
        focused: carousel.hasKeyboard
        onCurrentChanged: list.currentIndex = current
    }

    ListView {
        id: list
        objectName: "carouselList"
        width: parent.width
        height: carousel.cardHeight
        orientation: ListView.Horizontal
        spacing: 12
        model: slides
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 20
        preferredHighlightEnd: width - 20
        highlightMoveDuration: SpringCurve.duration(0.7, 1)
        boundsBehavior: Flickable.StopAtBounds
        // The page index is the timer's: a swipe counts once it comes to
        // rest, and when cards come or go the view shows the timer's index.
        onMovementEnded: timer.current = currentIndex
        onCountChanged: Qt.callLater(() => currentIndex = timer.current)
        onWidthChanged: positionViewAtIndex(timer.current, ListView.Beginning)

        delegate: PromoCard {
            required property string slideId
            objectName: "promo_" + slideId
            width: list.width - 40
            height: list.height
            friends: shownFriends
            onlineCount: carousel.online.length
            takesKeys: ListView.isCurrentItem
            onAct: action => slides.act(carousel.store, action)
            onOpenFriends: slides.openFriends(carousel.store)

            // Off its resting place a card shrinks a little and fades.
            readonly property real away: Math.min(1, Math.abs(x - list.contentX - 20) / (list.width - 28))
            scale: 1 - 0.06 * away
            opacity: 1 - 0.4 * away
        }
    }

    PageDots {
        objectName: "pageDots"
        anchors.horizontalCenter: parent.horizontalCenter
        count: slides.count
        current: timer.current
    }
}
