import QtQuick
import QtQuick.Controls
import Velmorra.Shell

// A pop-up that holds the keyboard while it is open, so that Escape reaches
// it, and that gives the keyboard back as it closes to the item that held it
// when it opened.
Popup {
    id: popup
    focus: true

    readonly property FocusReturn keyboard: FocusReturn {
        // The pop-up's own item, which holds its content.
        overlay: popup.contentItem ? popup.contentItem.parent : null
    }
    onAboutToShow: keyboard.take()
    // Once every other handler of `closed` has run: the owner's state follows
    // the pop-up first, so a change that the keyboard's return sets off does
    // not find the pop-up still wanted and open it again.
    onClosed: Qt.callLater(keyboard.giveBack)
}
