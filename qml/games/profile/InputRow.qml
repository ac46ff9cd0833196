import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell

// One editable row of the personal-information form: its label (accent
// while focused) and the field; a tap anywhere in the row focuses it, the
// return key moves on.
Item {
    id: row
    property string label
    property alias text: field.text
    property alias field: field
    property int hints: 0
    property bool last: false
    property string placeholder: "Ajouter"
    signal edited(string text)
    signal next()
    signal focused()

    implicitHeight: 54
    height: 54

    MouseArea { anchors.fill: parent; onClicked: field.forceActiveFocus() }
    Row {
        x: 18
        width: parent.width - 36
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        KitText {
            width: 104
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            font.pixelSize: 15
            color: field.activeFocus ? VM.gamesAccent : VM.textSecondary
        }
        TextField {
            id: field
            objectName: "field_" + row.label
            width: parent.width - 104 - 12
            anchors.verticalCenter: parent.verticalCenter
            background: null
            padding: 0
            color: "white"
            selectionColor: VM.gamesAccent
            placeholderText: row.placeholder
            placeholderTextColor: VM.textTertiary
            font.pixelSize: 16
            font.weight: Font.Medium
            inputMethodHints: row.hints | Qt.ImhNoPredictiveText
            EnterKey.type: row.last ? Qt.EnterKeyDone : Qt.EnterKeyNext
            onTextEdited: row.edited(text)
            onAccepted: row.next()
            onActiveFocusChanged: if (activeFocus) row.focused()
        }
    }
}
