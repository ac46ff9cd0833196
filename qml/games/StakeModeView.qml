import QtQuick
import Velmorra
import Velmorra.Shell

// The announcement of the coming stake mode, laid over the games tabs while
// the store's stake mode is on. Its own switch leads back to "Gratuit"; its
// one button joins or leaves the waiting list.
Item {
    id: teaser
    property var store

    // The switch shows "Gratuit" on the first frame, then slides to the
    // store's side; the announcement follows 0.16 s later.
    property bool arrived: false
    property bool contentShown: false
    readonly property bool onWaitlist: store ? store.progress.stakeWaitlist : false

    Component.onCompleted: {
        arrived = true
        reveal.start()
    }
    SequentialAnimation {
        id: reveal
        PauseAnimation { duration: 160 }
        PropertyAction { target: teaser; property: "contentShown"; value: true }
    }

    Rectangle { anchors.fill: parent; color: VM.bg }
    RadialGlow {
        anchors.fill: parent
        centerX: 0.85
        centerY: 0
        radius: 460
        stops: [[0, VM.stakeAccent, 0.2], [0.5, VM.stakeAccent, 0.04], [1, VM.stakeAccent, 0]]
    }
    MouseArea { anchors.fill: parent }

    Flickable {
        anchors.fill: parent
        contentHeight: page.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: page
            width: parent.width
            topPadding: 8
            bottomPadding: 32
            spacing: 28

            GamesTopBar {
                width: parent.width
                globe: Art.url("Globe")
                markLabel: "VELMORRA Games Mise"
                trailing: ModeSwitch {
                    objectName: "teaserSwitch"
                    isStake: teaser.arrived && teaser.store && teaser.store.stakeMode
                    onChanged: stake => teaser.store.stakeMode = stake
                }
            }

            Column {
                objectName: "teaserContent"
                width: parent.width
                spacing: 28
                opacity: teaser.contentShown ? 1 : 0
                transform: Translate { y: teaser.contentShown ? 0 : 14
                    Behavior on y { Spring { response: 0.42; dampingFraction: 1 } } }
                Behavior on opacity { NumberAnimation { duration: SpringCurve.duration(0.42, 1) } }

                Column {
                    x: 20
                    width: parent.width - 40
                    spacing: 14
                    SymbolImage { name: "lock"; size: 34; font.weight: Font.Thin; color: VM.stakeAccent }
                    KitText {
                        textFormat: Text.StyledText
                        text: "Games Mise<font color=\"" + VM.stakeAccent + "\">.</font>"
                        font.pixelSize: 36
                        font.weight: Font.Black
                    }
                    KitText {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Les parties avec mise arrivent. Ce mode sera soumis à la réglementation de chaque pays : il ne s'ouvrira que là où la loi l'autorise, et pas encore aujourd'hui."
                        font.pixelSize: 16
                        color: Qt.rgba(1, 1, 1, 0.75)
                    }
                }

                Column {
                    width: parent.width
                    spacing: 10
                    KitText {
                        x: 24
                        text: "CE QU'IL FAUDRA"
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        font.letterSpacing: 1.3
                        color: VM.textSecondary
                    }
                    VmCard {
                        x: 20
                        width: parent.width - 40
                        height: rows.implicitHeight
                        radius: 24
                        fill: VM.surface
                        Column {
                            id: rows
                            width: parent.width
                            Repeater {
                                model: [
                                    ["person.badge.shield.checkmark", "Avoir 18 ans ou plus"],
                                    ["globe.europe.africa", "Être dans un pays où c'est autorisé"],
                                    ["checkmark.shield", "Vérifier son identité"],
                                    ["hand.raised", "Limites, pauses et auto-exclusion disponibles"]
                                ]
                                delegate: Column {
                                    width: rows.width
                                    Rectangle {
                                        visible: index > 0
                                        x: 58
                                        width: parent.width - 58
                                        height: 1
                                        color: VM.hairline
                                    }
                                    Item {
                                        width: parent.width
                                        height: Math.max(requirement.implicitHeight, 20) + 28
                                        SymbolImage {
                                            x: 16
                                            width: 28
                                            anchors.verticalCenter: parent.verticalCenter
                                            horizontalAlignment: Text.AlignHCenter
                                            name: modelData[0]
                                            size: 17
                                            font.weight: Font.Light
                                            color: VM.stakeAccent
                                        }
                                        KitText {
                                            id: requirement
                                            x: 16 + 28 + 14
                                            width: parent.width - x - 14 - 8 - soon.implicitWidth - 16
                                            anchors.verticalCenter: parent.verticalCenter
                                            wrapMode: Text.WordWrap
                                            text: modelData[1]
                                            font.pixelSize: 15
                                            color: Qt.rgba(1, 1, 1, 0.9)
                                        }
                                        KitText {
                                            id: soon
                                            anchors.right: parent.right
                                            anchors.rightMargin: 16
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: "À venir"
                                            font.pixelSize: 12
                                            font.weight: Font.DemiBold
                                            color: VM.textTertiary
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                KeyboardPressable {
                    objectName: "waitlistButton"
                    x: 20
                    width: parent.width - 40
                    onClicked: {
                        Haptics.notification("success")
                        teaser.store.setStakeWaitlist(!teaser.onWaitlist)
                    }
                    contentItem: Rectangle {
                        implicitHeight: 54
                        radius: height / 2
                        color: teaser.onWaitlist ? VM.surfaceHigh : VM.stakeAccent
                        Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.5, 0.85) } }
                        Row {
                            anchors.centerIn: parent
                            spacing: 8
                            SymbolImage {
                                anchors.verticalCenter: parent.verticalCenter
                                name: teaser.onWaitlist ? "checkmark" : "bell"
                                size: 16
                                font.weight: Font.Bold
                                color: waitlistTitle.color
                            }
                            KitText {
                                id: waitlistTitle
                                objectName: "waitlistTitle"
                                anchors.verticalCenter: parent.verticalCenter
                                text: teaser.onWaitlist ? "Tu seras prévenu à l'ouverture" : "Me prévenir à l'ouverture"
                                font.pixelSize: 16
                                font.weight: Font.Bold
                                color: teaser.onWaitlist ? "white" : VM.bg
                            }
                        }
                    }
                }

                Row {
                    x: 24
                    width: parent.width - 48
                    spacing: 10
                    SymbolImage {
                        name: "arrow.up.right"
                        size: 13
                        font.weight: Font.DemiBold
                        color: VM.textSecondary
                    }
                    KitText {
                        width: parent.width - 23
                        wrapMode: Text.WordWrap
                        text: "Pour jouer maintenant, repasse sur « Gratuit » en haut. Le mode gratuit reste ouvert à tous, partout."
                        font.pixelSize: 14
                        color: VM.textSecondary
                    }
                }
            }
        }
    }
}
