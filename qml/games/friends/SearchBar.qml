import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell

// The player search field on a glass capsule, with a clear button while it
// holds text.
Item {
    id: bar
    property alias text: field.text
    readonly property bool focused: field.activeFocus

    implicitHeight: 48

    VmGlass { x: 20; width: parent.width - 40; height: parent.height; radius: height / 2 }
    Row {
        x: 36
        width: parent.width - 72
        height: parent.height
        spacing: 10
        SymbolImage {
            name: "magnifyingglass"; size: 15; font.weight: Font.DemiBold; color: VM.textSecondary
            anchors.verticalCenter: parent.verticalCenter
        }
        TextField {
            id: field
            objectName: "friendSearchField"
            width: parent.width - 25 - (clear.visible ? clear.width + 10 : 0)
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: "Rechercher un joueur ou @pseudo"
            placeholderTextColor: VM.textTertiary
            color: "white"
            selectionColor: VM.gamesAccent
            font.pixelSize: 16
            font.family: "Inter"
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            background: null
            padding: 0
        }
        KeyboardPressable {
            id: clear
            objectName: "clearSearch"
            visible: field.text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: "Effacer la recherche"
            onClicked: field.text = ""
            scale: 1
            opacity: 1
            contentItem: SymbolImage { name: "xmark.circle.fill"; size: 17; color: VM.textTertiary }
        }
    }
}
