import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// "Comment jouer" for an online match (a sheet's content): the mode played,
// the game's numbered rules, the points table and the optional rules in
// force, in the order of their ids.
//   mode: {title, detail, symbol}
//   rules: the optional rules' ids
//   mix, players: what the screen knows of the match; nothing shows them
Flickable {
    id: sheet
    property var mode: ({ title: "", detail: "", symbol: "" })
    property var rules: []
    property var mix
    property int players: 0

    contentHeight: page.implicitHeight + 30
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    component Card: VmCard {
        default property alias body: inner.data
        width: parent ? parent.width : 0
        height: inner.implicitHeight + 32
        radius: 22
        fill: VM.surface
        Column {
            id: inner
            x: 16
            y: 16
            width: parent.width - 32
        }
    }

    Column {
        id: page
        x: 20
        width: sheet.width - 40
        spacing: 18
        topPadding: 26

        Row {
            KitText {
                text: "Comment jouer"
                font.pixelSize: 26
                font.weight: Font.Black
            }
            KitText {
                text: "."
                font.pixelSize: 26
                font.weight: Font.Black
                color: VM.gamesAccent
            }
        }

        Card {
            objectName: "modeCard"
            Row {
                width: parent.width
                spacing: 14
                Rectangle {
                    width: 46
                    height: 46
                    radius: 14
                    color: VM.gamesAccent
                    SymbolImage {
                        anchors.centerIn: parent
                        name: sheet.mode.symbol ?? ""
                        size: 20
                        font.weight: Font.DemiBold
                        color: VM.bg
                    }
                }
                Column {
                    width: parent.width - 60
                    spacing: 4
                    KitText {
                        width: parent ? parent.width : 0
                        text: "Mode " + (sheet.mode.title ?? "")
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }
                    KitText {
                        width: parent ? parent.width : 0
                        text: sheet.mode.detail ?? ""
                        font.pixelSize: 14
                        color: VM.textSecondary
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Card {
            objectName: "rulesCard"
            Column {
                width: parent.width
                spacing: 12
                Repeater {
                    model: IntruOnline.rulesLines
                    delegate: Row {
                        required property string modelData
                        required property int index
                        width: parent ? parent.width : 0
                        spacing: 12
                        Rectangle {
                            width: 26
                            height: 26
                            radius: 13
                            color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.13)
                            KitText {
                                anchors.centerIn: parent
                                text: String(index + 1)
                                font.pixelSize: 13
                                font.weight: Font.ExtraBold
                                color: VM.gamesAccent
                            }
                        }
                        KitText {
                            width: parent.width - 38
                            text: modelData
                            font.pixelSize: 15
                            color: Qt.rgba(1, 1, 1, 0.9)
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        Card {
            objectName: "pointsCard"
            Column {
                width: parent.width
                spacing: 10
                KitText {
                    text: "POINTS"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.3
                    color: VM.gamesAccent
                }
                Repeater {
                    model: IntruOnline.pointsTable
                    delegate: Item {
                        required property var modelData
                        width: parent ? parent.width : 0
                        height: Math.max(label.implicitHeight, value.implicitHeight)
                        KitText {
                            id: label
                            width: Math.min(implicitWidth, parent.width - value.width - 10)
                            text: modelData.label
                            font.pixelSize: 14
                            color: Qt.rgba(1, 1, 1, 0.85)
                            wrapMode: Text.Wrap
                        }
                        KitText {
                            id: value
                            anchors.right: parent.right
                            anchors.baseline: label.baseline
                            width: Math.min(implicitWidth, (parent.width - 10) / 2)
                            text: modelData.value
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: VM.jadeBright
                            horizontalAlignment: Text.AlignRight
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        Card {
            objectName: "activeRulesCard"
            visible: sheet.rules.length > 0
            IntruRulesSummary {
                width: parent.width
                rules: sheet.rules
            }
        }
    }
}
