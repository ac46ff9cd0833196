import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// The pseudo row of the form: label, field, the state's indicator, and the
// status line under the field.
Column {
    id: row
    property var editor
    property alias field: field
    signal next()
    signal focused()

    readonly property string pseudoState: editor ? editor.pseudoStateName : "unchanged"
    topPadding: 14
    bottomPadding: 14
    spacing: 6

    Row {
        x: 18
        width: parent.width - 36
        spacing: 12
        KitText {
            width: 104
            anchors.verticalCenter: parent.verticalCenter
            text: "Pseudo"
            font.pixelSize: 15
            color: field.activeFocus ? VM.gamesAccent : VM.textSecondary
        }
        TextField {
            id: field
            objectName: "pseudoField"
            width: parent.width - 104 - 12 - 12 - 20
            anchors.verticalCenter: parent.verticalCenter
            background: null
            padding: 0
            color: "white"
            selectionColor: VM.gamesAccent
            placeholderText: "Ton pseudo"
            placeholderTextColor: VM.textTertiary
            font.pixelSize: 16
            font.weight: Font.Medium
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeyNext
            text: row.editor ? row.editor.pseudo : ""
            onTextEdited: row.editor.pseudo = text
            onAccepted: row.next()
            onActiveFocusChanged: if (activeFocus) row.focused()
        }
        Item {
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            BusyIndicator {
                anchors.fill: parent
                visible: row.pseudoState === "checking"
                running: visible
            }
            SymbolImage {
                objectName: "pseudoIndicator"
                anchors.centerIn: parent
                visible: row.pseudoState === "problem" || row.pseudoState === "free"
                name: row.pseudoState === "free" ? "checkmark.circle.fill" : "xmark.circle.fill"
                size: 18
                color: row.pseudoState === "free" ? VM.jadeBright : VM.danger
            }
        }
    }
    KitText {
        objectName: "pseudoStatus"
        x: 18 + 116
        width: parent.width - 18 - 116 - 18
        visible: text.length > 0
        wrapMode: Text.Wrap
        text: row.editor ? row.editor.pseudoStatus : ""
        font.pixelSize: 13
        color: row.pseudoState === "free" ? VM.jadeBright : VM.danger
    }
}
