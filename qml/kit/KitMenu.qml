import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell

// A pop-up menu in the app's dark look, as wide as its widest entry; fill it
// with `KitMenuItem`s. As it closes, the keyboard goes back to the item that
// held it when it opened, as from a `KeyboardPopup`.
Menu {
    id: menu
    readonly property FocusReturn keyboard: FocusReturn {
        overlay: menu.contentItem ? menu.contentItem.parent : null
    }
    onAboutToShow: keyboard.take()
    onClosed: Qt.callLater(keyboard.giveBack)

    margins: 8
    topPadding: 6
    bottomPadding: 6
    width: {
        let widest = 0
        for (let i = 0; i < count; ++i)
            widest = Math.max(widest, itemAt(i).implicitWidth)
        return widest + leftPadding + rightPadding
    }
    background: Rectangle {
        color: VM.surfaceHigh
        radius: 14
        border.width: 1
        border.color: VM.hairline
    }
}
