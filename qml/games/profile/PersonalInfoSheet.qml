import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// The personal-information form: the header, the "Compte", "Identité" and
// "Adresse" cards, the error line, and the save bar pinned to the bottom. The
// return key walks the fields in order; the focused row scrolls to the
// middle; a tap outside the rows or "Terminé" puts the keyboard away.
Item {
    id: sheet
    objectName: "personalInfoSheet"
    property var store

    PersonalInfoEditor { id: editor; store: sheet.store }
    Component.onCompleted: editor.load()

    readonly property var fields: [pseudoRow.field, first.field, last.field, phone.field, address.field,
                                   postal.field, city.field, country.field]
    function focusAfter(index) {
        if (index + 1 < fields.length)
            fields[index + 1].forceActiveFocus()
        else
            clearFocus()
    }
    function clearFocus() { sheet.forceActiveFocus() }
    function centre(item) {
        const y = item.mapToItem(column, 0, 0).y + item.height / 2 - flick.height / 2
        scroll.to = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
        scroll.restart()
    }

    Flickable {
        id: flick
        objectName: "personalInfoScroll"
        anchors.fill: parent
        anchors.bottomMargin: saveBar.height
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        NumberAnimation { id: scroll; target: flick; property: "contentY"; property real to: 0; duration: 450; easing.type: Easing.OutCubic }

        MouseArea { width: flick.width; height: Math.max(column.implicitHeight, flick.height); onClicked: sheet.clearFocus() }

        Column {
            id: column
            width: flick.width
            bottomPadding: 24
            spacing: 22

            Column {
                x: 20
                width: parent.width - 40
                topPadding: 30
                spacing: 8
                PageTitle { title: "Informations" }
                KitText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Tu peux changer ton pseudo (visible par tous). Le reste est facultatif et visible uniquement par toi."
                    font.pixelSize: 14
                    color: VM.textSecondary
                }
            }

            Column {
                width: parent.width
                spacing: 10
                SectionLabel { caption: "Compte" }
                GroupCard {
                    width: parent.width
                    PseudoRow {
                        id: pseudoRow
                        width: parent.width
                        editor: editor
                        onNext: sheet.focusAfter(0)
                        onFocused: sheet.centre(pseudoRow)
                        TapHandler { onTapped: pseudoRow.field.forceActiveFocus() }
                    }
                    FormDivider {}
                    FixedRow { width: parent.width; label: "E-mail"; value: editor.email }
                    FormDivider { visible: editor.birthText.length > 0 }
                    FixedRow { visible: editor.birthText.length > 0; width: parent.width; label: "Naissance"; value: editor.birthText }
                }
            }

            Column {
                width: parent.width
                spacing: 10
                SectionLabel { caption: "Identité" }
                GroupCard {
                    width: parent.width
                    InputRow {
                        id: first; width: parent.width; label: "Prénom"; text: editor.firstName
                        onEdited: t => editor.firstName = t
                        onNext: sheet.focusAfter(1)
                        onFocused: sheet.centre(first)
                    }
                    FormDivider {}
                    InputRow {
                        id: last; width: parent.width; label: "Nom"; text: editor.lastName
                        onEdited: t => editor.lastName = t
                        onNext: sheet.focusAfter(2)
                        onFocused: sheet.centre(last)
                    }
                    FormDivider {}
                    InputRow {
                        id: phone; width: parent.width; label: "Téléphone"; text: editor.phone
                        hints: Qt.ImhDialableCharactersOnly | Qt.ImhNoAutoUppercase
                        onEdited: t => editor.phone = t
                        onNext: sheet.focusAfter(3)
                        onFocused: sheet.centre(phone)
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 10
                SectionLabel { caption: "Adresse" }
                GroupCard {
                    width: parent.width
                    InputRow {
                        id: address; width: parent.width; label: "Rue et numéro"; text: editor.address
                        onEdited: t => editor.address = t
                        onNext: sheet.focusAfter(4)
                        onFocused: sheet.centre(address)
                    }
                    FormDivider {}
                    InputRow {
                        id: postal; width: parent.width; label: "Code postal"; text: editor.postalCode
                        hints: Qt.ImhPreferNumbers | Qt.ImhNoAutoUppercase
                        onEdited: t => editor.postalCode = t
                        onNext: sheet.focusAfter(5)
                        onFocused: sheet.centre(postal)
                    }
                    FormDivider {}
                    InputRow {
                        id: city; width: parent.width; label: "Ville"; text: editor.city
                        onEdited: t => editor.city = t
                        onNext: sheet.focusAfter(6)
                        onFocused: sheet.centre(city)
                    }
                    FormDivider {}
                    InputRow {
                        id: country; width: parent.width; label: "Pays"; text: editor.country; last: true
                        onEdited: t => editor.country = t
                        onNext: sheet.focusAfter(7)
                        onFocused: sheet.centre(country)
                    }
                }
            }

            Row {
                objectName: "errorLine"
                visible: editor.error.length > 0
                x: 20
                width: parent.width - 40
                spacing: 6
                SymbolImage { name: "exclamationmark.circle.fill"; size: 14; color: VM.danger }
                KitText { width: parent.width - 20; wrapMode: Text.Wrap; text: editor.error; font.pixelSize: 14; color: VM.danger }
            }
        }
    }

    // "Terminé" over the save bar while a field has the keyboard.
    Rectangle {
        objectName: "keyboardBar"
        visible: sheet.fields.some(f => f.activeFocus)
        anchors.bottom: saveBar.top
        width: parent.width
        height: 44
        color: VM.surfaceHigh
        KeyboardPressable {
            objectName: "doneButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: doneText.implicitWidth + 16
            height: 36
            onClicked: sheet.clearFocus()
            contentItem: KitText { id: doneText; text: "Terminé"; font.pixelSize: 16; font.weight: Font.DemiBold; color: VM.gamesAccent; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        }
    }

    Rectangle {
        id: saveBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 26 + 54 + 8
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0) }
            GradientStop { position: 0.3; color: VM.bg }
            GradientStop { position: 1; color: VM.bg }
        }
        Rectangle { x: 20; y: 26; width: parent.width - 40; height: 54; radius: 27; color: VM.bg }
        KeyboardPressable {
            objectName: "saveButton"
            x: 20
            y: 26
            width: parent.width - 40
            height: 54
            enabled: editor.hasChanges && !editor.saving
            opacity: editor.hasChanges || editor.saving ? 1 : 0.4
            onClicked: {
                sheet.clearFocus()
                editor.save()
            }
            contentItem: Rectangle {
                radius: 27
                color: VM.gamesAccent
                BusyIndicator { anchors.centerIn: parent; visible: editor.saving; running: visible; width: 28; height: 28 }
                KitText {
                    objectName: "saveLabel"
                    anchors.centerIn: parent
                    visible: !editor.saving
                    text: editor.hasChanges ? "Enregistrer" : "À jour"
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: VM.bg
                }
            }
        }
    }
}
