import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The special moves of the match on a 580 x 318 card: the rules with what
// each allows now, then the heist's target or the duel's target and card.
// A backdrop tap, "Fermer", Escape and every launched move ask to close.
Item {
    id: panel
    property var engine
    signal closed()

    OverlayKeys { onEscapePressed: panel.closed() }

    UnoSpecials {
        id: specials
        engine: panel.engine
        onCloseRequested: panel.closed()
    }

    Rectangle {
        objectName: "specialsBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        // A MouseArea, not a TapHandler: a handler here also saw the taps on
        // the duel's cards above it and closed the panel before the launch.
        MouseArea {
            anchors.fill: parent
            onClicked: panel.closed()
        }
    }

    SolidSurface {
        objectName: "specialsCard"
        anchors.centerIn: parent
        width: 580
        height: 318
        radius: 28
        MouseArea { anchors.fill: parent }

        Column {
            x: 22
            y: 22
            width: parent.width - 44
            height: parent.height - 44
            spacing: 12

            Item {
                id: header
                width: parent.width
                height: Math.max(titles.implicitHeight, 40)
                Column {
                    id: titles
                    spacing: 4
                    UnoOriginalsHeader { text: "VELMORRA ORIGINALS" }
                    Row {
                        KitText {
                            objectName: "specialsTitle"
                            text: specials.title
                            font.pixelSize: 24
                            font.weight: Font.Black
                        }
                        KitText {
                            text: "."
                            color: VM.gamesAccent
                            font.pixelSize: 24
                            font.weight: Font.Black
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8
                    CircleGlassButton {
                        objectName: "specialsBack"
                        visible: specials.step !== "menu"
                        symbol: "chevron.left"
                        label: "Retour"
                        onClicked: specials.back()
                    }
                    CircleGlassButton {
                        objectName: "specialsClose"
                        symbol: "xmark"
                        label: "Fermer"
                        onClicked: panel.closed()
                    }
                }
            }

            Flickable {
                visible: specials.step === "menu"
                width: parent.width
                height: parent.height - header.height - 12
                contentHeight: menuRows.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: menuRows
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: specials.rows
                        delegate: Rectangle {
                            required property var modelData
                            objectName: "specialsRow." + modelData.id
                            width: menuRows.width
                            height: Math.max(62, texts.implicitHeight + 24)
                            radius: 18
                            color: Qt.rgba(1, 1, 1, modelData.available ? 0.07 : 0.04)
                            Rectangle {
                                id: icon
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                width: 38
                                height: 38
                                radius: 12
                                color: modelData.available ? VM.gamesAccent
                                                           : Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.14)
                                SymbolImage {
                                    anchors.centerIn: parent
                                    name: modelData.symbol
                                    size: 16
                                    color: modelData.available ? VM.bg : VM.gamesAccent
                                    font.weight: Font.DemiBold
                                }
                            }
                            Column {
                                id: texts
                                anchors.left: icon.right
                                anchors.leftMargin: 14
                                anchors.right: action.visible ? action.left : parent.right
                                anchors.rightMargin: action.visible ? 8 : 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                KitText {
                                    text: modelData.title
                                    font.pixelSize: 15
                                    font.weight: Font.Bold
                                }
                                KitText {
                                    objectName: "specialsNote." + modelData.id
                                    width: parent.width
                                    wrapMode: Text.WordWrap
                                    text: modelData.note
                                    color: VM.textSecondary
                                    font.pixelSize: 13
                                }
                            }
                            PressableStyle {
                                id: action
                                objectName: "specialsAction." + modelData.id
                                visible: modelData.actionTitle !== ""
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                width: actionLabel.implicitWidth + 32
                                height: 38
                                onClicked: specials.act(modelData.id)
                                contentItem: Rectangle {
                                    radius: 19
                                    color: VM.gamesAccent
                                    KitText {
                                        id: actionLabel
                                        anchors.centerIn: parent
                                        text: modelData.actionTitle
                                        color: VM.bg
                                        font.pixelSize: 14
                                        font.weight: Font.ExtraBold
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Column {
                visible: specials.step === "heist"
                width: parent.width
                spacing: 14
                KitText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "Qui braques-tu ? Tu récupères sa main, il récupère la tienne — s'il accepte."
                    color: VM.textSecondary
                    font.pixelSize: 14
                }
                Flickable {
                    width: parent.width
                    height: heistRow.implicitHeight
                    contentWidth: heistRow.implicitWidth
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Row {
                        id: heistRow
                        spacing: 12
                        Repeater {
                            model: specials.step === "heist" ? specials.heistSeats : []
                            delegate: PressableStyle {
                                required property var modelData
                                objectName: "heistTarget." + modelData.index
                                width: 104
                                height: target.implicitHeight + 24
                                onClicked: specials.rob(modelData.index)
                                contentItem: Rectangle {
                                    radius: 18
                                    color: Qt.rgba(1, 1, 1, 0.07)
                                    Column {
                                        id: target
                                        anchors.centerIn: parent
                                        width: parent.width
                                        spacing: 6
                                        Avatar {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            name: modelData.name
                                            size: 46
                                        }
                                        KitText {
                                            width: parent.width - 8
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            horizontalAlignment: Text.AlignHCenter
                                            elide: Text.ElideRight
                                            text: modelData.name
                                            font.pixelSize: 14
                                            font.weight: Font.DemiBold
                                        }
                                        KitText {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: modelData.countText
                                            color: modelData.few ? VM.gamesAccent : VM.textSecondary
                                            font.pixelSize: 12
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Column {
                visible: specials.step === "breath"
                width: parent.width
                spacing: 10
                Row {
                    visible: specials.breathChips.length > 0
                    spacing: 10
                    Repeater {
                        model: specials.breathChips
                        delegate: PressableStyle {
                            required property var modelData
                            objectName: "breathTarget." + modelData.index
                            width: chip.implicitWidth + 24
                            height: 38
                            onClicked: specials.chooseTarget(modelData.index)
                            contentItem: Rectangle {
                                radius: 19
                                color: modelData.selected ? VM.gamesAccent : Qt.rgba(1, 1, 1, 0.08)
                                Row {
                                    id: chip
                                    anchors.centerIn: parent
                                    spacing: 8
                                    Avatar { name: modelData.name; size: 26 }
                                    KitText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData.name
                                        color: modelData.selected ? VM.bg : "white"
                                        font.pixelSize: 14
                                        font.weight: Font.DemiBold
                                    }
                                }
                            }
                        }
                    }
                }
                KitText {
                    visible: text !== ""
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: specials.breathLine
                    color: VM.textSecondary
                    font.pixelSize: 14
                }
                Flickable {
                    width: parent.width
                    height: 96
                    contentWidth: cards.implicitWidth + 4
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Row {
                        id: cards
                        x: 2
                        y: 10
                        spacing: 8
                        Repeater {
                            model: specials.step === "breath" && panel.engine ? panel.engine.duelCards : []
                            delegate: Item {
                                required property var modelData
                                readonly property bool selected: specials.cardId === modelData.id
                                objectName: "duelChoice." + modelData.id
                                width: 50
                                height: 75
                                Accessible.role: Accessible.Button
                                UnoCardView {
                                    width: 50
                                    card: modelData
                                    y: parent.selected ? -8 : 0
                                    Behavior on y { Spring { response: 0.5; dampingFraction: 0.85 } }
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 6.5
                                        color: "transparent"
                                        border.width: parent.parent.selected ? 2.5 : 0
                                        border.color: VM.gamesAccent
                                    }
                                }
                                TapHandler { onTapped: specials.chooseCard(modelData.id) }
                            }
                        }
                    }
                }
                PressableStyle {
                    objectName: "launchDuel"
                    width: parent.width
                    height: 46
                    enabled: specials.cardId !== ""
                    onClicked: specials.launch()
                    contentItem: Rectangle {
                        radius: 23
                        color: specials.cardId !== "" ? VM.gamesAccent : VM.surfaceHigh
                        KitText {
                            anchors.centerIn: parent
                            text: specials.launchTitle
                            color: specials.cardId !== "" ? VM.bg : VM.textTertiary
                            font.pixelSize: 15
                            font.weight: Font.ExtraBold
                        }
                    }
                }
            }
        }
    }
}
