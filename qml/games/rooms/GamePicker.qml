import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The create-room sheet's game menu: one section per family, one entry per
// game in catalogue order. The current game is not marked. It lies inside
// the sheet rather than in a pop-up of its own, so that the mouse wheel
// reaches its list (a pop-up over the sheet's pop-up never gets it).
Item {
    id: menu
    signal chosen(string gameId)

    // It takes the keyboard while open, for Escape, and hands it back to the
    // sheet when it closes: a hidden item keeps the focus it had.
    function open() { visible = true; forceActiveFocus() }
    function close() { visible = false; focus = false }

    anchors.fill: parent
    visible: false
    z: 10
    Keys.onEscapePressed: close()

    // The dimmed sheet behind closes the menu, as a tap outside a menu does.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
        MouseArea {
            anchors.fill: parent
            onClicked: menu.close()
            onWheel: wheel => wheel.accepted = true
        }
    }

    VmCard {
        id: card
        x: 20
        width: parent.width - 40
        height: Math.min(parent.height - 160, list.implicitHeight + 20)
        y: (parent.height - height) / 2
        radius: 20
        fill: VM.surfaceHigh

        Flickable {
            x: 10
            y: 10
            width: parent.width - 20
            height: parent.height - 20
            contentHeight: list.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: list
                width: parent.width
                Repeater {
                    model: Catalog.families
                    Column {
                        required property var modelData
                        width: list.width
                        KitText {
                            leftPadding: 12
                            topPadding: 10
                            bottomPadding: 4
                            text: modelData.title
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: VM.textSecondary
                        }
                        Repeater {
                            model: Catalog.gamesIn(modelData.id)
                            KeyboardPressable {
                                required property var modelData
                                objectName: "pick_" + modelData.id
                                width: list.width
                                height: 40
                                onClicked: {
                                    menu.close()
                                    menu.chosen(modelData.id)
                                }
                                contentItem: Row {
                                    leftPadding: 12
                                    spacing: 10
                                    SymbolImage {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: modelData.symbol
                                        size: 15
                                    }
                                    KitText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData.title
                                        font.pixelSize: 15
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
