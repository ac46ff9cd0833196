import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The result of one round: the winning side, both words, every player's
// role and points, and the way on to the next round or the standings, with
// confetti in the side's colours over it when `celebrates`.
Item {
    id: root
    property var game
    property var table
    property bool celebrates: false

    readonly property string team: game && game.winner.length > 0 ? game.winner : "civils"
    readonly property var banner: ({
        civils: { symbol: "person.3.fill", title: "Les Civils gagnent", tint: VM.jadeBright },
        intrus: { symbol: "theatermasks.fill", title: "Les Imposteurs gagnent", tint: Qt.rgba(1, 77 / 255, 109 / 255, 1) },
        fantome: { symbol: "eye.slash.fill", title: "Le Fantôme gagne", tint: Qt.rgba(154 / 255, 139 / 255, 1, 1) }
    })[team]
    readonly property bool lastRound: table ? table.lastRound : true

    component WordTile: Rectangle {
        property string label
        property string word
        property color tint
        height: Math.max(72, tileColumn.implicitHeight + 16)
        radius: 18
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        border.width: 1
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.45)
        Column {
            id: tileColumn
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 4
            KitText {
                width: parent.width
                text: label.toUpperCase()
                font.pixelSize: 10
                font.weight: Font.DemiBold
                font.letterSpacing: 1
                color: tint
                horizontalAlignment: Text.AlignHCenter
            }
            FitText {
                width: parent.width
                text: word
                font.pixelSize: 18
                font.weight: Font.ExtraBold
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 2
                minimumScale: 11 / 18
            }
        }
    }

    Column {
        anchors.fill: parent
        Flickable {
            width: parent.width
            height: parent.height - button.height
            contentHeight: result.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: result
                width: parent.width
                spacing: 16
                Item { width: 1; height: 4 }
                SymbolImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: root.banner.symbol
                    size: 38
                    font.weight: Font.DemiBold
                    color: root.banner.tint
                    layer.enabled: true
                    layer.effect: KitShadow { sigma: 18; color: root.banner.tint }
                }
                KitText {
                    objectName: "roundTitle"
                    x: 20
                    width: parent.width - 40
                    text: root.banner.title.toUpperCase()
                    font.pixelSize: 26
                    font.weight: Font.Black
                    color: root.banner.tint
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Row {
                    id: words
                    x: 20
                    width: parent.width - 40
                    spacing: 10
                    readonly property bool both: root.game ? root.game.mixIntrus >= 1 : false
                    WordTile {
                        objectName: "civilTile"
                        width: words.both ? (words.width - 10) / 2 : words.width
                        label: "Mot des civils"
                        word: root.game ? root.game.civilWord : ""
                        tint: VM.jadeBright
                    }
                    WordTile {
                        objectName: "intrusTile"
                        visible: words.both
                        width: (words.width - 10) / 2
                        label: "Mot de l'imposteur"
                        word: root.game ? root.game.intrusWord : ""
                        tint: Qt.rgba(1, 77 / 255, 109 / 255, 1)
                    }
                }
                VmCard {
                    x: 20
                    width: parent.width - 40
                    height: rows.height
                    radius: 22
                    Column {
                        id: rows
                        width: parent.width
                        Repeater {
                            model: root.table ? root.table.players : []
                            Column {
                                id: row
                                required property int index
                                required property var modelData
                                width: rows.width
                                RowDivider { visible: row.index > 0 }
                                Item {
                                    x: 14
                                    width: parent.width - 28
                                    height: 54
                                    Row {
                                        height: parent.height
                                        spacing: 12
                                        Avatar {
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: row.modelData.name
                                            size: 38
                                            layer.enabled: !row.modelData.alive
                                            layer.effect: KitDesaturate { desaturation: 0.7 }
                                        }
                                        KitText {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: Math.min(implicitWidth, row.width - 28 - 38 - 36 - chip.width - gain.width)
                                            text: row.modelData.name
                                            font.pixelSize: 15
                                            font.weight: Font.DemiBold
                                            elide: Text.ElideRight
                                        }
                                        IntruRoleChip {
                                            id: chip
                                            anchors.verticalCenter: parent.verticalCenter
                                            role: row.modelData.role
                                        }
                                    }
                                    KitText {
                                        id: gain
                                        objectName: "gain" + row.index
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: row.modelData.gain >= 1 ? "+" + row.modelData.gain : "0"
                                        font.pixelSize: 15
                                        font.weight: Font.ExtraBold
                                        color: row.modelData.gain >= 1 ? VM.jadeBright : VM.textTertiary
                                    }
                                }
                            }
                        }
                    }
                }
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Thème : " + (root.game ? root.game.pairTheme : "")
                    font.pixelSize: 12
                    color: VM.textTertiary
                }
                Item { width: 1; height: 4 }
            }
        }
        PrimaryButton {
            id: button
            objectName: "nextRound"
            title: root.lastRound ? "Voir le classement" : "Manche suivante"
            symbol: root.lastRound ? "trophy.fill" : "rectangle.stack.fill"
            onClicked: root.game.nextRound()
        }
    }

    Loader {
        objectName: "confetti"
        anchors.fill: parent
        active: root.celebrates
        sourceComponent: IntruConfetti { colors: [root.banner.tint, VM.gamesAccent, "white"] }
    }
}
