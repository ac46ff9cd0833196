import QtQuick
import Velmorra
import QtQuick.Controls

// A stack of pages kept equal to a list of routes owned elsewhere (a store's
// path): a route appended pushes its page, a route removed pops it. Going
// back (a page's back button, the edge swipe or Escape) does not pop by
// itself: it asks the owner through `routesEdited` with the shorter list.
Item {
    id: nav
    property var routes: []
    property Component root: null
    // (route) => { component, properties, handlers }: `component` is a
    // Component or a page's file (read when the page is first pushed);
    // `handlers` connects the page's signals by name.
    property var pageFor: function (route) { return null }
    signal routesEdited(var routes)

    readonly property int depth: stack.depth
    property var shown: []

    function back() {
        if (routes.length > 0)
            routesEdited(routes.slice(0, routes.length - 1))
    }

    function sameRoute(a, b) {
        return JSON.stringify(a) === JSON.stringify(b)
    }

    function reconcile() {
        let common = 0
        while (common < shown.length && common < routes.length && sameRoute(shown[common], routes[common]))
            ++common
        if (common < shown.length)
            stack.pop(stack.get(common), StackView.PopTransition)
        const next = shown.slice(0, common)
        for (let i = common; i < routes.length; ++i) {
            const page = pageFor(routes[i])
            if (!page)
                break
            const item = stack.push(page.component, page.properties || {})
            for (const name in page.handlers || {})
                item[name].connect(page.handlers[name])
            next.push(routes[i])
        }
        shown = next
    }

    onRoutesChanged: if (stack.depth > 0) reconcile()

    StackView {
        id: stack
        anchors.fill: parent
        Component.onCompleted: {
            if (nav.root)
                stack.push(nav.root, {}, StackView.Immediate)
            nav.reconcile()
        }
    }

    EdgeSwipeBack {
        enabled: nav.routes.length > 0
        onTriggered: nav.back()
    }

    // Escape goes back while the stack is shown and takes input. A pop-up
    // open over it blocks the shortcut; an overlay drawn as an item keeps
    // Escape for itself (OverlayKeys).
    Shortcut {
        sequences: [StandardKey.Cancel]
        enabled: nav.routes.length > 0 && nav.visible && nav.enabled
        onActivated: nav.back()
    }
}
