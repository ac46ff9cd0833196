import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// The birth-date card: its header opens a wheel (day, month, year) that
// commits only with "Valider". From the keyboard, Tab reaches the header,
// Return or Space opens the wheel on its day column, the arrows turn the
// columns and move between them, Return commits and Escape drops the wheel.
Rectangle {
    id: card
    property EmailFormModel form
    readonly property bool isOpen: form && form.showBirthPicker
    // The card looks active while it holds the keyboard, as a text field does.
    readonly property bool active: isOpen || header.activeFocus

    implicitHeight: header.height + (isOpen ? panel.implicitHeight : 0)
    radius: 20
    color: VM.surface
    clip: true
    border.width: active ? 1.5 : 1
    border.color: active ? Qt.rgba(VM.jadeBright.r, VM.jadeBright.g, VM.jadeBright.b, 0.8) : VM.hairline

    // "Valider" and Escape close the wheel; a keyboard that was in it goes
    // back to the header, so that Tab goes on to the next field.
    function close(commit) {
        let keyed = false
        for (let at = card.Window.activeFocusItem; at && !keyed; at = at.parent)
            keyed = at === panel
        if (commit)
            card.form.validateBirthDate()
        else if (card.isOpen)
            card.form.toggleBirthPicker()
        if (keyed)
            header.forceActiveFocus(Qt.TabFocusReason)
    }
    function commit() { close(true) }
    function drop() { close(false) }

    Behavior on implicitHeight { Spring { response: 0.5; dampingFraction: 0.85 } }

    MouseArea {
        id: header
        objectName: "birthHeader"
        width: parent.width
        height: Math.max(66, headerColumn.implicitHeight + 24)
        activeFocusOnTab: true
        onClicked: card.form.toggleBirthPicker()
        // No text field holds the form's focus while the header holds the keyboard.
        onActiveFocusChanged: if (activeFocus) card.form.focus = EmailFormModel.None
        function toggle() {
            card.form.toggleBirthPicker()
            if (card.isOpen)
                dayWheel.forceActiveFocus(Qt.TabFocusReason)
        }
        Keys.onReturnPressed: toggle()
        Keys.onEnterPressed: toggle()
        Keys.onSpacePressed: toggle()
        Keys.onShortcutOverride: event => event.accepted = card.isOpen && event.key === Qt.Key_Escape
        Keys.onEscapePressed: card.drop()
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
                color: card.active ? VM.jadeBright : VM.textTertiary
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
                id: dayWheel
                objectName: "dayWheel"
                next: monthWheel
                width: 60
                model: 31
                label: index => String(index + 1)
                current: card.form ? card.form.draftDay - 1 : 0
                onCommitted: card.commit()
                onDropped: card.drop()
                onPicked: index => card.form.setBirthDraftParts(index + 1, card.form.draftMonth, card.form.draftYear)
            }
            WheelColumn {
                id: monthWheel
                objectName: "monthWheel"
                previous: dayWheel
                next: yearWheel
                width: 130
                model: 12
                label: index => card.form ? card.form.monthName(index + 1) : ""
                current: card.form ? card.form.draftMonth - 1 : 0
                onCommitted: card.commit()
                onDropped: card.drop()
                onPicked: index => card.form.setBirthDraftParts(card.form.draftDay, index + 1, card.form.draftYear)
            }
            WheelColumn {
                id: yearWheel
                objectName: "yearWheel"
                previous: monthWheel
                width: 80
                model: wheels.lastYear - wheels.firstYear + 1
                label: index => String(wheels.firstYear + index)
                current: card.form ? card.form.draftYear - wheels.firstYear : 0
                onCommitted: card.commit()
                onDropped: card.drop()
                onPicked: index => card.form.setBirthDraftParts(card.form.draftDay, card.form.draftMonth, wheels.firstYear + index)
            }
        }
        PressableStyle {
            id: validate
            objectName: "validateBirthDate"
            x: 14
            width: parent.width - 28
            height: 44
            focusPolicy: Qt.TabFocus
            onClicked: card.commit()
            Keys.onReturnPressed: card.commit()
            Keys.onEnterPressed: card.commit()
            Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape
            Keys.onEscapePressed: card.drop()
            contentItem: Rectangle {
                radius: height / 2
                color: VM.jadeBright
                border.width: validate.visualFocus ? 2 : 0
                border.color: "white"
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
