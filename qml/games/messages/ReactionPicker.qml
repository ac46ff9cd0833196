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

    onMessageChanged: if (message) expanded = false

    OverlayKeys {
        active: picker.message !== null
        onEscapePressed: picker.pick("")
    }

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

    Rectangle {
        objectName: "reactionBackdrop"
        anchors.fill: parent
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
                        model: Messages.quickReactions
                        EmojiButton {
                            required property string modelData
                            emoji: modelData
                            highlighted: Messages.sameEmoji(modelData, picker.mine)
                            onChosen: picker.pick(modelData)
                        }
                    }
                    KeyboardPressable {
                        objectName: "moreReactions"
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
                        model: Messages.moreReactions
                        EmojiButton {
                            required property string modelData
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
