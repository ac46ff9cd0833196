import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// A quick match: the table size, the opponents the queue found around the
// pulsing emblem, and the way out of the queue. The queue starts when the
// sheet shows and is left when it goes while still searching.
Item {
    id: sheet
    property var store
    property string gameId
    readonly property var game: Catalog.named(gameId)

    QuickMatch {
        id: match
        store: sheet.store
        game: sheet.game
    }
    Component.onCompleted: match.start()

    KeyedList {
        id: seats
        keyRole: "key"
        roles: ["key", "name"]
        rows: match.seatRows
    }

    Rectangle { anchors.fill: parent; color: VM.bg }

    Column {
        id: header
        width: parent.width
        topPadding: 30
        spacing: 6
        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "PARTIE RAPIDE"
            font.pixelSize: 10
            font.weight: Font.DemiBold
            font.letterSpacing: 1.4
            color: VM.gamesAccent
        }
        KitText {
            objectName: "matchTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: sheet.game.title
            font.pixelSize: 24
            font.weight: Font.Black
        }
    }

    Column {
        id: chooser
        objectName: "sizeChooser"
        visible: sheet.game.playerChoices.length >= 2
        anchors.top: header.bottom
        anchors.topMargin: 22
        x: 20
        width: parent.width - 40
        spacing: 8
        KitText {
            text: "Joueurs"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: VM.textSecondary
        }
        ValueChips {
            objectName: "sizeChips"
            width: parent.width
            values: sheet.game.playerChoices
            selection: match.count
            onPicked: value => match.count = value
        }
    }

    Column {
        id: middle
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 10
        width: parent.width
        spacing: 0

        Item {
            width: parent.width
            height: 200
            PulseRings {
                anchors.fill: parent
                ringSize: 96
                running: !match.full
                visible: !match.full
            }
            GameGlyph {
                anchors.centerIn: parent
                game: sheet.game
                size: 90
            }
        }
        KitText {
            objectName: "queueStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            text: match.statusLine
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        Item { width: 1; height: 24 }
        Grid {
            objectName: "queueSeats"
            anchors.horizontalCenter: parent.horizontalCenter
            columns: match.columns
            columnSpacing: 14
            rowSpacing: 16
            Repeater {
                model: seats
                Column {
                    required property string name
                    required property int index
                    objectName: "queueSeat" + index
                    width: 58
                    spacing: 6
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 54
                        height: 54
                        Avatar {
                            visible: name !== ""
                            name: parent.parent.name
                            size: 54
                            scale: visible ? 1 : 0.01
                            Behavior on scale { Spring { response: 0.45; dampingFraction: 0.75 } }
                        }
                        DashedCircle {
                            visible: name === ""
                            anchors.fill: parent
                            color: VM.textTertiary
                        }
                    }
                    KitText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: name !== "" ? name : "···"
                        font.pixelSize: 12
                        color: VM.textSecondary
                    }
                }
            }
        }
    }

    KeyboardPressable {
        objectName: "queueCancel"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        x: 20
        width: parent.width - 40
        height: 54
        enabled: !match.full
        onClicked: match.cancel()
        contentItem: Rectangle {
            radius: height / 2
            color: match.full ? VM.gamesAccent : VM.surfaceHigh
            KitText {
                objectName: "queueCancelText"
                anchors.centerIn: parent
                text: match.full ? "Lancement…" : "Annuler"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: match.full ? VM.bg : "white"
            }
        }
    }
}
