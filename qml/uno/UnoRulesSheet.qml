import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The table's help card: the six rules of the game, the special moves of
// this match and who referees it. The backdrop, the close button and Escape
// close it; a tap inside the card does not.
Item {
    id: sheet
    property UnoGameModel game

    OverlayKeys {
        active: sheet.game.showRules
        onEscapePressed: sheet.game.showRules = false
    }

    component RuleRow: Row {
        property alias text: label.text
        width: parent ? parent.width : 0
        spacing: 10
        Rectangle {
            y: 7
            width: 6
            height: 6
            radius: 3
            color: VM.gamesAccent
        }
        KitText {
            id: label
            width: parent.width - 16
            wrapMode: Text.WordWrap
            font.pixelSize: 14
            color: Qt.rgba(1, 1, 1, 0.88)
        }
    }

    MouseArea {
        objectName: "rulesBackdrop"
        anchors.fill: parent
        onClicked: sheet.game.showRules = false
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.6) }
    }
    SolidSurface {
        objectName: "rulesCard"
        anchors.centerIn: parent
        width: 560
        height: 310
        radius: 28
        MouseArea { anchors.fill: parent }
        Column {
            x: 22
            y: 22
            width: parent.width - 44
            height: parent.height - 44
            spacing: 14
            Item {
                width: parent.width
                height: 40
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    KitText {
                        text: "Règles"
                        font.pixelSize: 24
                        font.weight: Font.Black
                    }
                    KitText {
                        text: "."
                        font.pixelSize: 24
                        font.weight: Font.Black
                        color: VM.gamesAccent
                    }
                }
                CircleGlassButton {
                    objectName: "rulesClose"
                    anchors.right: parent.right
                    symbol: "xmark"
                    label: "Fermer"
                    onClicked: sheet.game.showRules = false
                }
            }
            Flickable {
                id: scroll
                objectName: "rulesScroll"
                width: parent.width
                height: parent.height - 40 - parent.spacing
                contentWidth: width
                contentHeight: rows.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: rows
                    width: scroll.width
                    spacing: 10
                    Repeater {
                        model: sheet.game.gameRules
                        delegate: RuleRow {
                            required property string modelData
                            text: modelData
                        }
                    }
                    Item {
                        objectName: "originalsHeader"
                        visible: sheet.game.showsOriginalsBlock
                        width: parent.width
                        height: header.implicitHeight + 6
                        Row {
                            id: header
                            y: 6
                            spacing: 6
                            SymbolImage {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "sparkles"
                                size: 11
                                font.weight: Font.Bold
                                color: VM.gamesAccent
                            }
                            KitText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "VELMORRA ORIGINALS"
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                font.letterSpacing: 1.4
                                color: VM.gamesAccent
                            }
                        }
                    }
                    Repeater {
                        model: sheet.game.originalsRows
                        delegate: RuleRow {
                            required property string modelData
                            text: modelData
                        }
                    }
                    KitText {
                        objectName: "rulesFooter"
                        topPadding: 4
                        text: sheet.game.rulesFooter
                        font.pixelSize: 12
                        color: VM.textTertiary
                    }
                }
            }
        }
    }
}
