import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// Presents the store's sheet, keyed by its id: a new id replaces the sheet's
// screen, the same id keeps it; swiping it down clears the store's sheet. A
// screen lives exactly as long as its sheet is shown, so what it does at its
// end (leaving the queue, releasing the room list) happens once however the
// sheet goes.
Item {
    id: host
    property var store
    readonly property string sheetId: store && store.sheet ? store.sheet.id : ""
    // The sheet lies over the tabs whole (but for a dimmed strip at the top)
    // once it has risen, while no drag moves it.
    readonly property bool covering: sheet.opened && sheet.dragShift === 0

    // On the next turn of the event loop: the change may come from a tap
    // inside the sheet, whose screen must not be torn down under its click.
    onSheetIdChanged: Qt.callLater(follow)
    function follow() {
        if (sheetId === "") {
            sheet.close()
            return
        }
        if (sheet.shownId === sheetId && content.item)
            return
        sheet.shownId = sheetId
        // Each kind of sheet's files are read the first time it rises.
        const screen = screenFor(sheet.kind, sheet.gameId)
        if (screen)
            content.setSource(Qt.resolvedUrl(screen.file), Object.assign({ store: Qt.binding(() => host.store) }, screen.properties))
        else
            content.source = ""
        sheet.open()
    }
    function screenFor(kind, gameId) {
        switch (kind) {
        case "match": return { file: "rooms/MatchmakingSheet.qml", properties: { gameId: gameId } }
        case "create": return { file: "rooms/CreateRoomSheet.qml", properties: { gameId: gameId } }
        case "rooms": return { file: "rooms/PublicRoomsSheet.qml", properties: { gameId: gameId === "all" ? "" : gameId } }
        case "code": return { file: "rooms/JoinCodeSheet.qml", properties: {} }
        case "history": return { file: "profile/HistorySheet.qml", properties: {} }
        case "settings": return { file: "profile/SettingsSheet.qml", properties: {} }
        case "personalInfo": return { file: "profile/PersonalInfoSheet.qml", properties: {} }
        case "notifications": return { file: "messages/NotificationsSheet.qml", properties: {} }
        }
        return null
    }

    BottomSheet {
        id: sheet
        objectName: "gamesSheet"
        property string shownId
        readonly property string kind: shownId.split("-")[0]
        readonly property string gameId: shownId.indexOf("-") < 0 ? "" : shownId.slice(shownId.indexOf("-") + 1)
        detent: "large"
        cornerRadius: 32
        sheetColor: VM.bg
        onClosed: {
            content.source = ""
            if (host.store && host.sheetId === shownId)
                Hub.closeSheet(host.store)
            shownId = ""
        }

        Loader {
            id: content
            objectName: "sheetContent"
            anchors.fill: parent
        }
    }
}
