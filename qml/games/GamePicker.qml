import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The create-room sheet's game menu: one section per family, one entry per
// game in catalogue order. The current game is not marked.
Popup {
    id: menu
    signal chosen(string gameId)

    parent: Overlay.overlay
    modal: true
    dim: true
    x: 20
    width: parent ? parent.width - 40 : 300
    height: parent ? Math.min(parent.height - 160, list.implicitHeight + 20) : 400
    y: parent ? (parent.height - height) / 2 : 0
    padding: 10
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.4) }
    background: VmCard { radius: 20; fill: VM.surfaceHigh }

    contentItem: Flickable {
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
                        PressableStyle {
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
