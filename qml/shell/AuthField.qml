import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// A labelled entry of the e-mail form: a card with a small caption over the
// value, jade while it holds the form's focus. A tap anywhere on the card
// focuses it; the return key moves on or submits (the form decides).
Item {
    id: card
    property string label
    property alias text: input.text
    property int field: EmailFormModel.None
    property EmailFormModel form
    property string prefix
    property bool isSecure: false
    property int inputHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
    property bool isLast: false
    property Item trailing: null
    readonly property bool focused: form && form.focus === field && field !== EmailFormModel.None
    readonly property alias input: input

    implicitHeight: Math.max(66, column.implicitHeight + 24)

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: VM.surface
        border.width: card.focused ? 1.5 : 1
        border.color: card.focused ? Qt.rgba(VM.jadeBright.r, VM.jadeBright.g, VM.jadeBright.b, 0.8) : VM.hairline
        Behavior on border.color { ColorAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: card.form.focus = card.field
    }
    Column {
        id: column
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 36 - (trailingSlot.width > 0 ? trailingSlot.width + 8 : 0)
        spacing: 5
        KitText {
            text: card.label
            font.pixelSize: 10
            font.weight: Font.DemiBold
            font.letterSpacing: 1.2
            color: card.focused ? VM.jadeBright : VM.textTertiary
        }
        Row {
            width: parent.width
            spacing: 2
            KitText {
                visible: card.prefix.length > 0
                text: card.prefix
                color: VM.jadeBright
            }
            TextInput {
                id: input
                objectName: "input"
                activeFocusOnTab: true
                width: parent.width - (card.prefix.length > 0 ? 14 : 0)
                color: "white"
                selectionColor: VM.jadeBright
                cursorDelegate: Rectangle { width: 2; color: VM.jadeBright; visible: input.activeFocus }
                font.family: "Inter"
                font.pixelSize: 17
                clip: true
                echoMode: card.isSecure ? TextInput.Password : TextInput.Normal
                inputMethodHints: card.inputHints | (card.isSecure ? Qt.ImhSensitiveData | Qt.ImhHiddenText : 0)
                EnterKey.type: card.isLast ? Qt.EnterKeyGo : Qt.EnterKeyNext
                onAccepted: card.form.returnPressed(card.field)
                onActiveFocusChanged: if (activeFocus && card.form.focus !== card.field) card.form.focus = card.field
            }
        }
    }
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        width: card.trailing ? card.trailing.width : 0
        height: card.trailing ? card.trailing.height : 0
    }
    onTrailingChanged: if (trailing) trailing.parent = trailingSlot
    Component.onCompleted: if (trailing) trailing.parent = trailingSlot

    // The form's focus drives the keyboard focus.
    Connections {
        target: card.form
        function onFocusChanged() {
            if (card.focused)
                input.forceActiveFocus()
            else if (input.activeFocus)
                input.focus = false
        }
    }
}
