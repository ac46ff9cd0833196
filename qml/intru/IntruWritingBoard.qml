import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// While the player types: one row per player with every clue they gave,
// in speaking order (all seats in seat order during a guess), under the
// last-chance banner. Each new clue brings the player's own row back to
// the middle; a tap on the board closes the keyboard.
Item {
    id: board
    property IntruGameModel game
    readonly property var engine: game.engine

    KeyedList {
        id: rows
        keyRole: "seat"
        roles: ["seat", "name", "isMe", "alive", "speaking", "badge", "hasCurrent", "clues", "emptyLine", "currentCycle"]
        rows: board.game.boardRows
    }

    TapHandler { onTapped: board.game.focus = "" }

    ListView {
        id: list
        objectName: "intruBoard"
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        topMargin: 10
        bottomMargin: 10
        spacing: 8
        clip: true
        model: rows
        onMovementStarted: board.game.focus = ""
        header: Item {
            width: list.width
            height: board.engine && board.engine.isGuessing ? banner.height + 8 : 0
            Rectangle {
                id: banner
                objectName: "intruGuessBanner"
                visible: board.engine !== null && board.engine.isGuessing
                width: parent.width
                height: bannerRow.implicitHeight + 28
                radius: 18
                color: Qt.rgba(154 / 255, 139 / 255, 1, 0.12)
                border.width: 1
                border.color: Qt.rgba(154 / 255, 139 / 255, 1, 0.45)
                Row {
                    id: bannerRow
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 28
                    spacing: 12
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "bolt.heart.fill"
                        size: 20
                        color: Qt.rgba(154 / 255, 139 / 255, 1, 1)
                    }
                    Column {
                        width: parent.width - 32
                        spacing: 2
                        KitText { text: "Dernière chance"; font.pixelSize: 15; font.weight: Font.Bold }
                        KitText {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Devine le mot des civils à partir de leurs indices."
                            font.pixelSize: 13
                            color: VM.textSecondary
                        }
                    }
                }
            }
        }
        delegate: Rectangle {
            id: row
            required property int seat
            required property string name
            required property bool alive
            required property bool speaking
            required property string badge
            required property bool hasCurrent
            required property var clues
            required property string emptyLine
            required property int currentCycle
            objectName: "intruBoardRow" + seat
            width: list.width
            height: content.implicitHeight + 22
            radius: 20
            color: speaking ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.1) : VM.surface
            border.width: 1
            border.color: speaking ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.55) : VM.hairline
            opacity: alive ? 1 : 0.7

            Row {
                id: content
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28
                spacing: 12
                Avatar {
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.name
                    size: 40
                    opacity: row.alive ? 1 : 0.45
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width * 1.12
                        height: width
                        radius: width / 2
                        color: "transparent"
                        border.width: 2.5
                        border.color: row.speaking ? VM.gamesAccent : "transparent"
                    }
                }
                Column {
                    width: parent.width - 40 - 24 - 2 * parent.spacing
                    spacing: 6
                    Row {
                        spacing: 6
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.name
                            font.pixelSize: 15
                            font.weight: Font.Bold
                            font.strikeout: !row.alive
                            color: row.alive ? "white" : VM.textTertiary
                        }
                        Rectangle {
                            visible: row.badge !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            width: badgeText.implicitWidth + 12
                            height: 17
                            radius: 8.5
                            color: VM.gamesAccent
                            KitText {
                                id: badgeText
                                anchors.centerIn: parent
                                text: row.badge
                                font.pixelSize: 10
                                font.weight: Font.ExtraBold
                                color: VM.bg
                            }
                        }
                    }
                    KitText {
                        visible: row.clues.length === 0
                        text: row.emptyLine
                        font.pixelSize: 13
                        color: row.speaking ? VM.gamesAccent : VM.textTertiary
                    }
                    IntruWritingClueChips {
                        visible: row.clues.length > 0
                        width: parent.width
                        clues: row.clues
                        currentCycle: row.currentCycle
                    }
                }
                Item {
                    width: 24
                    height: 24
                    anchors.verticalCenter: parent.verticalCenter
                    SymbolImage {
                        anchors.centerIn: parent
                        visible: row.hasCurrent
                        name: "checkmark.circle.fill"
                        size: 18
                        color: VM.jadeBright
                    }
                    KitText {
                        anchors.centerIn: parent
                        visible: !row.hasCurrent && row.speaking
                        text: "…"
                        font.pixelSize: 18
                        font.weight: Font.Black
                        color: VM.gamesAccent
                    }
                }
            }
        }
    }

    function centreMine(animated) {
        if (!engine)
            return
        const at = rows.indexOf(engine.me)
        if (at >= 0)
            list.positionViewAtIndex(at, ListView.Center)
    }
    onVisibleChanged: if (visible) centreMine(false)
    Connections {
        target: board.engine
        function onChanged() { Qt.callLater(board.centreMine, true) }
    }
}
