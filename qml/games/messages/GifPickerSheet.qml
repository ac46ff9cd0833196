import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// Chooses a GIF: a search (0.35 s after typing stops), mood chips, and a
// two-column grid that asks for more as its last cells show. Each opening
// starts afresh on the trending list; `picked` hands over the GIF tapped.
BottomSheet {
    id: sheet
    property var store
    // Whether the window shows the sheet: its GIFs play only then.
    property bool seen: true
    signal picked(var gif)

    detent: "mediumLarge"
    onOpened: body.active = true
    onClosed: body.active = false

    Loader {
        id: body
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            GifPicker { id: picker; objectName: "gifPicker"; store: sheet.store }

            Column {
                anchors.fill: parent
                spacing: 14

                Item {
                    width: parent.width
                    height: title.implicitHeight + 24
                    KitText {
                        id: title
                        x: 20
                        y: 24
                        textFormat: Text.StyledText
                        text: "GIF<font color=\"" + VM.gamesAccent + "\">.</font>"
                        font.pixelSize: 26; font.weight: Font.Black
                    }
                    KitText {
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.baseline: title.baseline
                        text: "Propulsé par GIPHY"
                        font.pixelSize: 11; font.weight: Font.DemiBold
                        color: VM.textTertiary
                    }
                }

                MessageSearchField {
                    id: search
                    width: parent.width
                    fieldHeight: 46
                    placeholder: "Rechercher un GIF"
                    fieldName: "gifSearch"
                    onTextChanged: picker.text = text
                }

                ListView {
                    objectName: "moodChips"
                    width: parent.width
                    height: 34
                    visible: search.text.length === 0
                    orientation: ListView.Horizontal
                    spacing: 8
                    leftMargin: 20
                    rightMargin: 20
                    boundsBehavior: Flickable.StopAtBounds
                    model: (picker.hasRecents ? [{ id: "recent", title: "Récents" }] : []).concat(picker.moods)
                    delegate: KeyboardPressable {
                        id: chip
                        required property var modelData
                        readonly property bool selected: picker.mood === modelData.id
                        objectName: "mood-" + modelData.id
                        Accessible.selected: selected
                        onClicked: {
                            Haptics.selection()
                            picker.select(modelData.id)
                        }
                        contentItem: Rectangle {
                            implicitWidth: chipRow.implicitWidth + 28
                            implicitHeight: 34
                            radius: 17
                            color: chip.selected ? VM.gamesAccent : VM.surfaceHigh
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 5
                                SymbolImage {
                                    visible: name.length > 0
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: chip.modelData.id === "recent" ? "clock"
                                        : chip.modelData.id === "trending" ? "flame.fill" : ""
                                    size: 11; font.weight: Font.Bold
                                    color: chip.selected ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
                                }
                                KitText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.modelData.title
                                    font.pixelSize: 14; font.weight: Font.DemiBold
                                    color: chip.selected ? VM.bg : Qt.rgba(1, 1, 1, 0.85)
                                }
                            }
                        }
                    }
                }

                Item {
                    width: parent.width
                    height: parent.height - y

                    Row {
                        objectName: "gifPlaceholders"
                        x: 20
                        spacing: 8
                        visible: picker.state === "idle" || picker.state === "loading"
                        Repeater {
                            model: 2
                            Column {
                                id: placeholderColumn
                                required property int index
                                spacing: 8
                                Repeater {
                                    model: 4
                                    GifPlaceholder {
                                        required property int index
                                        width: (sheet.width - 48) / 2
                                        height: [120, 160, 100, 140][(placeholderColumn.index + 2 * index) % 4]
                                        radius: 14
                                        seen: sheet.seen
                                    }
                                }
                            }
                        }
                    }

                    Flickable {
                        objectName: "gifGrid"
                        anchors.fill: parent
                        visible: picker.state === "ready"
                        clip: true
                        contentHeight: masonry.height + 24
                        boundsBehavior: Flickable.StopAtBounds
                        onMovementStarted: search.field.focus = false
                        Row {
                            id: masonry
                            x: 20
                            spacing: 8
                            Repeater {
                                model: [picker.left, picker.right]
                                Column {
                                    required property var modelData
                                    spacing: 8
                                    Repeater {
                                        model: modelData
                                        delegate: KeyboardPressable {
                                            id: cell
                                            required property var record
                                            readonly property real cellWidth: (sheet.width - 48) / 2
                                            objectName: "gif-" + record.id
                                            width: cellWidth
                                            height: cellWidth * picker.weightOf(record)
                                            Accessible.name: record.title.length > 0 ? record.title : "GIF"
                                            Component.onCompleted: picker.cellShown(record.id)
                                            onClicked: {
                                                Haptics.impact("medium")
                                                sheet.picked(record)
                                            }
                                            contentItem: RoundedClip {
                                                radius: 14
                                                AnimatedGif {
                                                    anchors.fill: parent
                                                    url: cell.record.preview
                                                    maxPixel: 260
                                                    seen: sheet.seen
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    GifNotice {
                        objectName: "gifNotice"
                        width: parent.width
                        visible: ["empty", "off", "failed"].indexOf(picker.state) >= 0
                        symbol: picker.state === "empty" ? "magnifyingglass"
                              : picker.state === "off" ? "sparkles.rectangle.stack" : "wifi.exclamationmark"
                        title: picker.state === "empty" ? "Aucun GIF trouvé"
                             : picker.state === "off" ? "Les GIF arrivent bientôt" : "Pas de GIF pour l'instant"
                        detail: picker.state === "empty" ? "Essaie un autre mot, ou une des humeurs." : picker.stateText
                    }
                }
            }
        }
    }
}
