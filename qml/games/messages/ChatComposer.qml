import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Messages

// The bottom of the chat: quick replies while the draft is empty, the GIF
// button, the message field (1 to 4 lines; Return sends, Shift+Return adds
// a line) and the send button. Tab and Shift+Tab leave the field for the
// buttons beside it, which Return or Space presses.
Item {
    id: composer
    property var page
    signal quickReply(string text)
    signal gifs()
    // The message field holds the keyboard focus.
    readonly property bool focused: field.activeFocus

    function unfocus() { field.focus = false }
    function takeKeyboard() { field.forceActiveFocus() }

    height: column.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0) }
            GradientStop { position: 1; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.92) }
        }
    }

    Column {
        id: column
        y: 8
        width: parent.width
        spacing: 10

        ListView {
            objectName: "quickReplies"
            width: parent.width
            height: 36
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: 20
            rightMargin: 20
            boundsBehavior: Flickable.StopAtBounds
            visible: composer.page.draft.length === 0
            model: Messages.quickReplies
            delegate: KeyboardPressable {
                ringRadius: height / 2
                required property string modelData
                objectName: "quick-" + modelData
                onClicked: composer.quickReply(modelData)
                contentItem: Item {
                    implicitWidth: chipText.implicitWidth + 32
                    implicitHeight: 36
                    VmGlass { anchors.fill: parent; radius: height / 2 }
                    KitText {
                        id: chipText
                        anchors.centerIn: parent
                        text: modelData
                        font.pixelSize: 14; font.weight: Font.DemiBold
                    }
                }
            }
        }

        Row {
            x: 20
            width: parent.width - 40
            spacing: 10

            KeyboardPressable {
                objectName: "gifButton"
                anchors.bottom: parent.bottom
                Accessible.name: "Envoyer un GIF"
                width: 46; height: 46
                ringRadius: width / 2
                onClicked: composer.gifs()
                contentItem: Item {
                    VmGlass { anchors.fill: parent; radius: width / 2 }
                    KitText {
                        anchors.centerIn: parent
                        text: "GIF"
                        font.pixelSize: 13; font.weight: Font.Black
                    }
                }
            }

            Item {
                width: parent.width - 46 - 46 - 20
                height: Math.min(field.implicitHeight, field.fourLines + 24)
                anchors.bottom: parent.bottom
                VmGlass { anchors.fill: parent; radius: 24 }
                Flickable {
                    id: scroller
                    anchors.fill: parent
                    contentHeight: field.implicitHeight
                    // Scrolls only past four lines, so a tap reaches the field.
                    interactive: contentHeight > height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    TextArea.flickable: TextArea {
                        id: field
                        objectName: "messageField"
                        readonly property real fourLines: 4 * font.pixelSize * 1.25
                        placeholderText: "Message"
                        placeholderTextColor: VM.textTertiary
                        color: "white"
                        selectionColor: VM.gamesAccent
                        font.pixelSize: 16
                        font.family: "Inter"
                        wrapMode: TextEdit.Wrap
                        leftPadding: 18
                        rightPadding: 18
                        topPadding: 12
                        bottomPadding: 12
                        background: null
                        text: composer.page.draft
                        onTextChanged: if (composer.page.draft !== text) composer.page.draft = text
                        Keys.onReturnPressed: event => {
                            if (event.modifiers & Qt.ShiftModifier) {
                                event.accepted = false
                                return
                            }
                            composer.page.send()
                        }
                        Keys.onEnterPressed: event => composer.page.send()
                        // The keyboard moves on, as from any field, rather than typing a tab.
                        function moveOn(forward) {
                            const next = field.nextItemInFocusChain(forward)
                            if (next)
                                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                        }
                        Keys.onTabPressed: moveOn(true)
                        Keys.onBacktabPressed: moveOn(false)
                    }
                }
            }

            KeyboardPressable {
                id: sendButton
                objectName: "sendButton"
                anchors.bottom: parent.bottom
                Accessible.name: "Envoyer"
                enabled: composer.page.canSend
                width: 46; height: 46
                ringRadius: width / 2
                onClicked: {
                    // The emptied draft turns the button off, which drops the
                    // keyboard: it goes back to the field for the next message.
                    const fromKeyboard = sendButton.activeFocus
                    composer.page.send()
                    if (fromKeyboard)
                        field.forceActiveFocus()
                }
                contentItem: Rectangle {
                    radius: width / 2
                    color: composer.page.canSend ? VM.gamesAccent : VM.surfaceHigh
                    Behavior on color { ColorAnimation { duration: 250 } }
                    SymbolImage {
                        anchors.centerIn: parent
                        name: "arrow.up"; size: 16; font.weight: Font.Bold
                        color: composer.page.canSend ? VM.bg : VM.textTertiary
                    }
                }
            }
        }
    }
}
