import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// Presents the store's sheet, keyed by its id: a new id replaces the sheet,
// the same id keeps it; swiping it down clears the store's sheet. The sheets'
// own screens come with the rooms, messages and profile screens; until then
// each opens empty.
Item {
    id: host
    property var store
    readonly property string sheetId: store && store.sheet ? store.sheet.id : ""

    onSheetIdChanged: {
        if (sheetId === "") {
            sheet.close()
            return
        }
        sheet.shownId = sheetId
        sheet.open()
    }

    BottomSheet {
        id: sheet
        objectName: "gamesSheet"
        property string shownId
        detent: "large"
        cornerRadius: 32
        sheetColor: VM.bg
        onClosed: {
            if (host.store && host.sheetId === shownId)
                Hub.closeSheet(host.store)
        }
    }
}
