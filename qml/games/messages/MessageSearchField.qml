import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell

// A search field on a glass capsule, with a clear button while it holds
// text (`clearable`).
Item {
    id: bar
    property alias text: field.text
    property alias field: field
    property string placeholder
    property string fieldName
    property bool clearable: true
    property real fieldHeight: 48

    implicitHeight: fieldHeight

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
            objectName: bar.fieldName
            width: parent.width - 25 - (clear.visible ? clear.width + 10 : 0)
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: bar.placeholder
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
            objectName: bar.fieldName + "Clear"
            visible: bar.clearable && field.text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: "Effacer la recherche"
            onClicked: field.text = ""
            scale: 1
            opacity: 1
            contentItem: SymbolImage { name: "xmark.circle.fill"; size: 17; color: VM.textTertiary }
        }
    }
}
