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
        if (sheet.shownId === sheetId && content.active)
            return
        content.active = false
        sheet.shownId = sheetId
        content.active = true
        sheet.open()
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
            content.active = false
            if (host.store && host.sheetId === shownId)
                Hub.closeSheet(host.store)
            shownId = ""
        }

        Loader {
            id: content
            objectName: "sheetContent"
            anchors.fill: parent
            active: false
            sourceComponent: {
                switch (sheet.kind) {
                case "match": return matchmaking
                case "create": return createRoom
                case "rooms": return publicRooms
                case "code": return joinCode
                case "history": return history
                case "settings": return settings
                case "personalInfo": return personalInfo
                case "notifications": return notifications
                }
                return null
            }
        }
    }

    Component {
        id: matchmaking
        MatchmakingSheet { store: host.store; gameId: sheet.gameId }
    }
    Component {
        id: createRoom
        CreateRoomSheet { store: host.store; gameId: sheet.gameId }
    }
    Component {
        id: publicRooms
        PublicRoomsSheet { store: host.store; gameId: sheet.gameId === "all" ? "" : sheet.gameId }
    }
    Component {
        id: joinCode
        JoinCodeSheet { store: host.store }
    }
    Component {
        id: history
        HistorySheet { store: host.store }
    }
    Component {
        id: settings
        SettingsSheet { store: host.store }
    }
    Component {
        id: personalInfo
        PersonalInfoSheet { store: host.store }
    }
    Component {
        id: notifications
        NotificationsSheet { store: host.store }
    }
}
