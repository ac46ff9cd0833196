import QtQuick
import Velmorra
import Velmorra.Shell

// The add-friend pill: "Ajouter", or a checkmark and "Envoyée" while the
// request is pending. It only reports taps.
KeyboardPressable {
    id: pill
    property bool isSent: false
    ringRadius: height / 2

    Accessible.name: isSent ? "Demande envoyée, toucher pour annuler" : "Ajouter en ami"
    contentItem: Item {
        implicitWidth: pill.isSent ? sentRow.implicitWidth + 28 : addText.implicitWidth + 32
        implicitHeight: 34
        Behavior on implicitWidth { Spring { response: 0.5; dampingFraction: 0.85 } }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: pill.isSent ? "transparent" : VM.gamesAccent
            border.width: pill.isSent ? 1 : 0
            border.color: Qt.rgba(VM.hairline.r, VM.hairline.g, VM.hairline.b, Math.min(1, VM.hairline.a * 2))
        }
        KitText {
            id: addText
            visible: !pill.isSent
            anchors.centerIn: parent
            text: "Ajouter"
            font.pixelSize: 13
            font.weight: Font.Bold
            color: VM.bg
        }
        Row {
            id: sentRow
            visible: pill.isSent
            anchors.centerIn: parent
            spacing: 5
            SymbolImage { name: "checkmark"; size: 11; font.weight: Font.Bold; color: VM.textSecondary; anchors.verticalCenter: parent.verticalCenter }
            KitText { text: "Envoyée"; font.pixelSize: 13; font.weight: Font.DemiBold; color: VM.textSecondary }
        }
    }
}
