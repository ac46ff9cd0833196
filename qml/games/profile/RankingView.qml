import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// The "Classement" tab: this week's ranking among friends or worldwide, the
// first three on a podium, the others in rows, the user's world rank pinned
// in the world scope. Showing the tab and changing the scope reload it.
Item {
    id: view
    objectName: "rankingTab"
    property var store
    property int scope: 0

    readonly property var entries: store ? (scope === 0 ? store.friendsRanking : store.worldRanking) : []

    function reload() { if (store && visible) store.reloadRanking() }
    onVisibleChanged: reload()
    onScopeChanged: reload()
    onStoreChanged: reload()

    GamesBackground { anchors.fill: parent }
    Flickable {
        id: flick
        objectName: "rankingScroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            topPadding: 8
            bottomPadding: 24
            spacing: 22

            GamesTopBar {
                width: parent.width
                trailing: SegmentedCapsule {
                    objectName: "rankingScope"
                    options: ["Amis", "Monde"]
                    selection: view.scope
                    onSelected: index => view.scope = index
                }
            }

            TabEntrance {
                width: parent.width
                height: group.implicitHeight
                tab: "ranking"
                selectedTab: view.store && view.store.tab === 3 ? "ranking" : ""

                Column {
                    id: group
                    width: parent.width
                    spacing: 22

                    TitleBlock { width: parent.width; title: "Classement"; subtitle: "Cette semaine · XP gagnés en jouant" }

                    Podium {
                        id: podium
                        x: 20
                        width: parent.width - 40
                        entries: view.entries.slice(0, 3)
                        opacity: 1
                        // A scope change cross-fades the podium.
                        property int shownScope: view.scope
                        onShownScopeChanged: { opacity = 0; fade.restart() }
                        NumberAnimation { id: fade; target: podium; property: "opacity"; to: 1; duration: 350 }
                    }

                    LazyGroupCard {
                        objectName: "rankRows"
                        visible: view.entries.length >= 4
                        width: parent.width
                        scroll: flick
                        rows: view.entries.slice(3)
                        delegate: Item {
                            id: rankSlot
                            required property int index
                            required property var modelData
                            width: ListView.view.width
                            height: rankRow.height
                            RowDivider { y: -height; visible: rankSlot.index > 0 }
                            RankRow {
                                id: rankRow
                                objectName: "rankRow_" + rankSlot.modelData.id
                                width: parent.width
                                rank: rankSlot.index + 4
                                entry: rankSlot.modelData
                            }
                        }
                    }

                    Column {
                        objectName: "rankingEmpty"
                        visible: view.scope === 0 && view.store !== null && view.store.friends.length === 0
                        x: 28
                        width: parent.width - 56
                        spacing: 6
                        KitText { anchors.horizontalCenter: parent.horizontalCenter; text: "Tu es seul dans ce classement"; font.pixelSize: 16; font.weight: Font.DemiBold }
                        KitText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "Ajoute des amis pour te comparer à eux chaque semaine."
                            font.pixelSize: 14
                            color: VM.textSecondary
                        }
                    }

                    Item {
                        objectName: "worldRankCard"
                        visible: view.scope === 1
                        width: parent.width
                        height: myRow.height
                        VmCard {
                            x: 20
                            width: parent.width - 40
                            height: parent.height
                            radius: 24
                            fill: VM.surfaceHigh
                            RankRow {
                                id: myRow
                                width: parent.width
                                rank: view.store ? view.store.myWorldRank : 0
                                entry: ({ id: "you", name: "Toi", points: view.store ? view.store.progress.weeklyPoints : 0, isYou: true })
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 24
                                color: "transparent"
                                border.width: 1.5
                                border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.6)
                            }
                        }
                    }

                    PrototypeNote { width: parent.width }
                }
            }
        }
    }
}
