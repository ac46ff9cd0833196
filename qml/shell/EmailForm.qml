import QtQuick
import Velmorra
import QtQuick.Controls
import Velmorra.Shell

// The e-mail sign-in or sign-up form: a scrolling page of fields over a bar
// pinned at the bottom with the error line and the submit button.
Item {
    id: page
    property int kind: EmailFormModel.SignIn
    readonly property alias form: form
    signal back()
    signal switchForm()

    readonly property bool signUp: kind === EmailFormModel.SignUp

    // Escape goes back, as the back button does.
    Shortcut {
        sequences: [StandardKey.Cancel]
        enabled: page.visible
        onActivated: page.back()
    }

    // A submission dismisses the keyboard and the busy form cannot hold it:
    // when the account store refuses, it goes back to where the person
    // submitted from (the submit button, or the field whose return key sent
    // the form), unless the person has moved it meanwhile.
    property bool buttonHadKeyboard: false

    EmailFormModel {
        id: form
        kind: page.kind
        onScrollRequested: id => page.scrollTo(id)
        onKeyboardDismissed: {
            page.buttonHadKeyboard = submitButton.activeFocus
            page.forceActiveFocus()
            Qt.inputMethod.hide()
        }
        onIsLoadingChanged: {
            if (isLoading || error.length === 0 || !page.focus)
                return
            if (page.buttonHadKeyboard)
                submitButton.forceActiveFocus()
            else
                form.focus = form.submittedFrom
        }
    }

    Component.onCompleted: form.focusFirstField()

    function scrollTo(id) {
        const target = id === "pseudo" ? pseudoField : id === "identifier" ? identifierField
                     : id === "password" ? passwordField : id === "birth" ? birthField : null
        if (!target)
            return
        const centre = target.mapToItem(content, 0, 0).y + target.height / 2
        const wanted = Math.max(0, Math.min(centre - scroller.height / 2, scroller.contentHeight - scroller.height))
        scrollAnimation.to = wanted
        scrollAnimation.restart()
    }

    Flickable {
        id: scroller
        objectName: "formScroller"
        anchors.top: parent.top
        anchors.bottom: toolbar.top
        width: parent.width
        contentWidth: width
        contentHeight: content.height + bottomBar.height
        boundsBehavior: Flickable.DragAndOvershootBounds
        onMovementStarted: form.dismissKeyboard()

        Spring {
            id: scrollAnimation
            objectName: "formScrollAnimation"
            target: scroller
            targetProperty: "contentY"
            response: 0.5
            dampingFraction: 0.85
        }

        MouseArea {
            objectName: "formBackground"
            width: scroller.width
            height: Math.max(scroller.height, scroller.contentHeight)
            onClicked: form.dismissKeyboard()
        }

        Column {
            id: content
            x: 20
            width: parent.width - 40

            Item { width: 1; height: 8 }
            CircleGlassButton {
                objectName: "backButton"
                symbol: "chevron.left"
                label: "Retour"
                onClicked: page.back()
            }
            Item { width: 1; height: 24 }
            KitText {
                objectName: "formTitle"
                width: parent.width
                textFormat: Text.StyledText
                text: form.titleFirstLine + "<br>" + form.titleSecondLine
                      + "<font color=\"" + VM.jadeBright + "\">.</font>"
                font.pixelSize: 34
                font.weight: Font.Black
                lineHeight: 1.0
            }
            Item { width: 1; height: 10 }
            KitText {
                width: parent.width
                text: form.subtitle
                font.pixelSize: 15
                color: VM.textSecondary
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: 24 }
            Shake {
                width: parent.width
                height: fields.height
                shakes: form.shakes
                Column {
                    id: fields
                    width: parent.width
                    spacing: 12
                    AuthField {
                        id: pseudoField
                        objectName: "pseudoField"
                        visible: page.signUp
                        width: parent.width
                        form: form
                        field: EmailFormModel.Pseudo
                        label: "PSEUDO"
                        prefix: "@"
                        text: form.pseudo
                        onTextChanged: form.pseudo = text
                    }
                    BirthDateField {
                        id: birthField
                        objectName: "birthField"
                        visible: page.signUp
                        width: parent.width
                        form: form
                    }
                    AuthField {
                        id: identifierField
                        objectName: "identifierField"
                        width: parent.width
                        form: form
                        field: EmailFormModel.Identifier
                        label: form.identifierCaption
                        inputHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhEmailCharactersOnly
                        text: form.identifier
                        onTextChanged: form.identifier = text
                    }
                    AuthField {
                        id: passwordField
                        objectName: "passwordField"
                        width: parent.width
                        form: form
                        field: EmailFormModel.Password
                        label: "MOT DE PASSE"
                        isSecure: !form.showPassword
                        isLast: true
                        text: form.password
                        onTextChanged: form.password = text
                        trailing: PressableStyle {
                            objectName: "showPasswordButton"
                            width: 36
                            height: 36
                            Accessible.name: form.showPassword ? "Masquer le mot de passe" : "Afficher le mot de passe"
                            onClicked: form.showPassword = !form.showPassword
                            contentItem: SymbolImage {
                                name: form.showPassword ? "eye.slash" : "eye"
                                size: 16
                                color: VM.textSecondary
                            }
                        }
                    }
                }
            }
            KitText {
                visible: page.signUp
                topPadding: 12
                leftPadding: 4
                rightPadding: 4
                width: parent.width
                text: "Mot de passe : 8 caractères minimum. Tu pourras ajouter ton nom et tes coordonnées plus tard, depuis ton profil Games."
                font.pixelSize: 13
                color: VM.textTertiary
                wrapMode: Text.Wrap
            }
            Item { visible: page.signUp; width: 1; height: 16 }
            LocationNote { visible: page.signUp; width: parent.width }
            Item { width: 1; height: 8 }
            PressableStyle {
                objectName: "switchLink"
                width: parent.width
                height: 44
                onClicked: page.switchForm()
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 5
                        KitText { text: form.switchQuestion; font.pixelSize: 15; color: VM.textSecondary }
                        KitText { text: form.switchLink; font.pixelSize: 15; font.weight: Font.DemiBold; color: VM.jadeBright }
                    }
                }
            }
            LegalNote {
                width: parent.width
                topPadding: 10
                bottomPadding: 24
            }
        }
    }

    Item {
        id: bottomBar
        objectName: "bottomBar"
        anchors.bottom: toolbar.top
        width: parent.width
        height: barColumn.height + 26 + 8
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0) }
                GradientStop { position: 0.3; color: VM.bg }
                GradientStop { position: 1; color: VM.bg }
            }
        }
        Column {
            id: barColumn
            x: 20
            y: 26
            width: parent.width - 40
            spacing: 10
            Row {
                id: errorLine
                objectName: "errorLine"
                visible: form.error.length > 0
                opacity: visible ? 1 : 0
                Behavior on opacity { Spring { response: 0.5; dampingFraction: 0.85 } }
                x: 4
                width: parent.width - 8
                spacing: 6
                SymbolImage {
                    name: "exclamationmark.circle.fill"
                    size: 14
                    color: VM.danger
                }
                KitText {
                    objectName: "errorText"
                    width: parent.width - 26
                    text: form.error
                    font.pixelSize: 14
                    color: VM.danger
                    wrapMode: Text.Wrap
                }
            }
            Rectangle {
                width: parent.width
                height: 54
                radius: height / 2
                color: VM.bg
                AuthButton {
                    id: submitButton
                    objectName: "submitButton"
                    anchors.fill: parent
                    title: form.submitTitle
                    style: "primary"
                    isLoading: form.isLoading
                    enabled: form.canSubmit && !form.isLoading
                    opacity: form.canSubmit || form.isLoading ? 1 : 0.45
                    onClicked: form.submit()
                    // No text field holds the form's focus while the button holds the keyboard.
                    onActiveFocusChanged: if (activeFocus) form.focus = EmailFormModel.None
                }
            }
        }
    }

    // The keyboard's accessory row, shown while a field has the focus.
    Rectangle {
        id: toolbar
        objectName: "keyboardToolbar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: form.focus !== EmailFormModel.None ? 44 : 0
        visible: height > 0
        color: VM.surfaceHigh
        Row {
            x: 12
            height: parent.height
            spacing: 8
            PressableStyle {
                objectName: "previousField"
                anchors.verticalCenter: parent.verticalCenter
                width: 36; height: 36
                enabled: form.canMoveUp
                opacity: enabled ? 1 : 0.35
                onClicked: form.move(-1)
                contentItem: SymbolImage { name: "chevron.up"; size: 17; color: VM.jadeBright }
            }
            PressableStyle {
                objectName: "nextField"
                anchors.verticalCenter: parent.verticalCenter
                width: 36; height: 36
                enabled: form.canMoveDown
                opacity: enabled ? 1 : 0.35
                onClicked: form.move(1)
                contentItem: SymbolImage { name: "chevron.down"; size: 17; color: VM.jadeBright }
            }
        }
        PressableStyle {
            objectName: "doneButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            height: 36
            onClicked: form.dismissKeyboard()
            contentItem: KitText {
                text: "Terminé"
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: VM.jadeBright
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
