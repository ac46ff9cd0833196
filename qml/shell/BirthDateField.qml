import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// The birth-date card: its header opens a wheel (day, month, year) that
// commits only with "Valider".
Rectangle {
    id: card
    property EmailFormModel form
    readonly property bool isOpen: form && form.showBirthPicker

    implicitHeight: header.height + (isOpen ? panel.implicitHeight : 0)
    radius: 20
    color: VM.surface
    clip: true
    border.width: isOpen ? 1.5 : 1
    border.color: isOpen ? Qt.rgba(VM.jadeBright.r, VM.jadeBright.g, VM.jadeBright.b, 0.8) : VM.hairline
    Behavior on implicitHeight { Spring { response: 0.5; dampingFraction: 0.85 } }

    MouseArea {
        id: header
        objectName: "birthHeader"
        width: parent.width
        height: Math.max(66, headerColumn.implicitHeight + 24)
        onClicked: card.form.toggleBirthPicker()
        Column {
            id: headerColumn
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            KitText {
                text: "DATE DE NAISSANCE"
                font.pixelSize: 10
                font.weight: Font.DemiBold
                font.letterSpacing: 1.2
                color: card.isOpen ? VM.jadeBright : VM.textTertiary
            }
            KitText {
                objectName: "birthValue"
                text: card.form ? card.form.birthText : ""
                font.pixelSize: 17
                color: card.form && card.form.hasBirthDate ? "white" : VM.textTertiary
            }
        }
        SymbolImage {
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            name: card.isOpen ? "chevron.up" : "calendar"
            size: 16
            color: VM.textSecondary
        }
    }

    Column {
        id: panel
        objectName: "birthPanel"
        y: header.height
        width: parent.width
        spacing: 6
        visible: card.isOpen
        opacity: card.isOpen ? 1 : 0
        Behavior on opacity { Spring { response: 0.5; dampingFraction: 0.85 } }

        Row {
            id: wheels
            anchors.horizontalCenter: parent.horizontalCenter
            height: 150
            readonly property int firstYear: card.form ? card.form.earliestYear : 1900
            readonly property int lastYear: card.form ? card.form.latestYear : 2000

            WheelColumn {
                objectName: "dayWheel"
                width: 60
                model: 31
                label: index => String(index + 1)
                current: card.form ? card.form.draftDay - 1 : 0
                onPicked: index => card.form.setBirthDraftParts(index + 1, card.form.draftMonth, card.form.draftYear)
            }
            WheelColumn {
                objectName: "monthWheel"
                width: 130
                model: 12
                label: index => card.form ? card.form.monthName(index + 1) : ""
                current: card.form ? card.form.draftMonth - 1 : 0
                onPicked: index => card.form.setBirthDraftParts(card.form.draftDay, index + 1, card.form.draftYear)
            }
            WheelColumn {
                objectName: "yearWheel"
                width: 80
                model: wheels.lastYear - wheels.firstYear + 1
                label: index => String(wheels.firstYear + index)
                current: card.form ? card.form.draftYear - wheels.firstYear : 0
                onPicked: index => card.form.setBirthDraftParts(card.form.draftDay, card.form.draftMonth, wheels.firstYear + index)
            }
        }
        PressableStyle {
            objectName: "validateBirthDate"
            x: 14
            width: parent.width - 28
            height: 44
            onClicked: card.form.validateBirthDate()
            contentItem: Rectangle {
                radius: height / 2
                color: VM.jadeBright
                KitText {
                    anchors.centerIn: parent
                    text: "Valider"
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: VM.bg
                }
            }
        }
        Item { width: 1; height: 8 }
    }
}
