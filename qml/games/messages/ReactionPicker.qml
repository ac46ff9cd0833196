import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// Over the whole chat: the message's text (a text message only) and a card
// of six quick emoji, opening onto 24 more. `pick` gives the emoji chosen,
// or an empty one when the backdrop is tapped. The screen under it shows
// blurred and darkened through the backdrop.
Item {
    id: picker
    // What lies under the picker, drawn blurred behind its backdrop.
    property Item backdrop: null
    property var message: null
    property bool expanded: false
    signal pick(string emoji)

    readonly property string mine: message ? Messages.mine(message.reactions) : ""
    // The first and the last of the keys Tab goes round.
    readonly property Item firstKey: quick.count > 0 ? quick.itemAt(0) : null
    readonly property Item lastKey: expanded && more.count > 0 ? more.itemAt(more.count - 1) : moreButton

    onMessageChanged: if (message) expanded = false

    // The picker's keys lie inside it: Escape from any of them closes it,
    // and the keyboard goes back to the message once it is closed. Tab goes
    // round its emojis and does not leave it for the screen under it.
    OverlayKeys {
        anchors.fill: parent
        active: picker.message !== null
        onEscapePressed: picker.pick("")
        KeyNavigation.backtab: picker.lastKey

        KitBlur {
            objectName: "reactionBlur"
            anchors.fill: parent
            visible: picker.backdrop !== null
            sigma: 40
            source: ShaderEffectSource {
                sourceItem: picker.backdrop
                hideSource: false
            }
        }

        // Fading out, the backdrop takes no presses: they reach the chat.
        Rectangle {
            objectName: "reactionBackdrop"
            anchors.fill: parent
            enabled: picker.message !== null
            color: Qt.rgba(0, 0, 0, 0.55)
            MouseArea { anchors.fill: parent; onClicked: picker.pick("") }
        }

        Column {
            anchors.centerIn: parent
            spacing: 14

            Rectangle {
                objectName: "reactionPreview"
                visible: picker.message !== null && picker.message.kind === 0
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(preview.implicitWidth, picker.width - 80 - 32) + 32
                height: preview.height + 20
                radius: 18
                color: Qt.rgba(1, 1, 1, 0.1)
                KitText {
                    id: preview
                    x: 16
                    y: 10
                    width: Math.min(implicitWidth, picker.width - 80 - 32)
                    text: picker.message && picker.message.kind === 0 ? picker.message.text : ""
                    font.pixelSize: 15
                    color: Qt.rgba(1, 1, 1, 0.9)
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }

            Rectangle {
                objectName: "reactionCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: cardColumn.implicitWidth + 24
                height: cardColumn.implicitHeight + 24
                radius: 30
                color: VM.surfaceHigh
                border.width: 1
                border.color: VM.hairline
                layer.enabled: true
                layer.effect: KitShadow {
                    color: Qt.rgba(0, 0, 0, 0.4)
                    sigma: 24
                    verticalOffset: 8
                }
                MouseArea { anchors.fill: parent }

                Column {
                    id: cardColumn
                    x: 12
                    y: 12
                    spacing: 10
                    Row {
                        spacing: 6
                        Repeater {
                            id: quick
                            model: Messages.quickReactions
                            EmojiButton {
                                required property string modelData
                                required property int index
                                KeyNavigation.backtab: index === 0 ? picker.lastKey : null
                                emoji: modelData
                                highlighted: Messages.sameEmoji(modelData, picker.mine)
                                onChosen: picker.pick(modelData)
                            }
                        }
                        KeyboardPressable {
                            id: moreButton
                            objectName: "moreReactions"
                            KeyNavigation.tab: picker.expanded ? null : picker.firstKey
                            ringRadius: width / 2
                            Accessible.name: "Plus d'emojis"
                            width: 44; height: 44
                            onClicked: {
                                Haptics.selection()
                                picker.expanded = !picker.expanded
                            }
                            contentItem: Item {
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 38; height: 38; radius: 19
                                    color: Qt.rgba(1, 1, 1, 0.12)
                                    SymbolImage {
                                        anchors.centerIn: parent
                                        name: picker.expanded ? "chevron.up" : "plus"
                                        size: 15; font.weight: Font.Bold
                                    }
                                }
                            }
                        }
                    }
                    Grid {
                        objectName: "reactionGrid"
                        visible: picker.expanded
                        columns: 6
                        columnSpacing: 4
                        rowSpacing: 4
                        anchors.horizontalCenter: parent.horizontalCenter
                        scale: picker.expanded ? 1 : 0.95
                        opacity: picker.expanded ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: SpringCurve.duration(0.5, 0.85) } }
                        Behavior on scale { Spring { response: 0.5; dampingFraction: 0.85 } }
                        Repeater {
                            id: more
                            model: Messages.moreReactions
                            EmojiButton {
                                required property string modelData
                                required property int index
                                KeyNavigation.tab: index === more.count - 1 ? picker.firstKey : null
                                emoji: modelData
                                highlighted: Messages.sameEmoji(modelData, picker.mine)
                                onChosen: picker.pick(modelData)
                            }
                        }
                    }
                }
            }
        }
    }
}
