import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// The profile's "Facebook" row: links the account, or offers refreshing and
// unlinking once linked; it pulses while the store asks to highlight it
// and someone can see it (`seen`).
Column {
    id: block
    property var store
    property var actions
    property bool seen: true

    readonly property color facebookBlue: "#1877F2"

    spacing: 10
    FacebookPanel { id: panel; store: block.store }
    Component.onCompleted: panel.load()

    SectionLabel { caption: "COMPTES LIÉS" }
    Item {
        width: parent.width
        height: card.implicitHeight
        GroupCard {
            id: card
            width: parent.width
            KeyboardPressable {
                objectName: "facebookRow"
                width: parent.width
                height: 68
                onClicked: {
                    block.actions.select()
                    if (panel.linked)
                        options.open()
                    else
                        panel.relink()
                }
                contentItem: Row {
                    leftPadding: 18
                    rightPadding: 18
                    spacing: 14
                    Rectangle {
                        width: 34; height: 34; radius: 10
                        anchors.verticalCenter: parent.verticalCenter
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.lighter(block.facebookBlue, 1.15) }
                            GradientStop { position: 1; color: block.facebookBlue }
                        }
                        KitText { anchors.centerIn: parent; text: "f"; font.pixelSize: 22; font.weight: Font.Black }
                    }
                    Column {
                        width: card.width - 40 - 36 - 34 - 28 - 60
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        KitText { text: "Facebook"; font.pixelSize: 16; font.weight: Font.DemiBold }
                        KitText {
                            objectName: "facebookDetail"
                            text: panel.detail
                            font.pixelSize: 13
                            color: panel.linked ? VM.gamesAccent : VM.textSecondary
                        }
                    }
                    Item {
                        width: 60; height: 30
                        anchors.verticalCenter: parent.verticalCenter
                        BusyIndicator { visible: panel.busy; running: visible; anchors.centerIn: parent; width: 24; height: 24 }
                        SymbolImage { visible: !panel.busy && panel.linked; anchors.centerIn: parent; name: "checkmark.circle.fill"; size: 20; color: VM.gamesAccent }
                        Rectangle {
                            visible: !panel.busy && !panel.linked
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: lierText.implicitWidth + 28; height: 30; radius: 15; color: VM.gamesAccent
                            KitText { id: lierText; anchors.centerIn: parent; text: "Lier"; font.pixelSize: 13; font.weight: Font.Bold; color: VM.bg }
                        }
                    }
                }
            }
        }
        Rectangle {
            id: pulseRing
            objectName: "facebookPulse"
            anchors.fill: parent
            radius: 24
            color: "transparent"
            border.width: 2
            border.color: VM.gamesAccent
            opacity: 0
            SequentialAnimation on opacity {
                objectName: "facebookPulseMotion"
                // Still while the row is not shown or nobody can see it.
                running: panel.pulse && pulseRing.visible && block.seen
                loops: Animation.Infinite
                NumberAnimation { to: 0.9; duration: 600; easing.type: Easing.InOutQuad }
                NumberAnimation { to: 0; duration: 600; easing.type: Easing.InOutQuad }
            }
            Connections {
                target: panel
                function onPulseChanged() { if (!panel.pulse) fade.start() }
            }
            NumberAnimation on opacity { id: fade; running: false; to: 0; duration: 300; easing.type: Easing.OutQuad }
        }
    }

    ActionDialog {
        id: options
        objectName: "facebookOptions"
        title: "Facebook"
        actions: [{ title: "Actualiser mes amis", destructive: false }, { title: "Déconnecter Facebook", destructive: true }]
        onPicked: index => index === 0 ? panel.relink() : panel.unlink()
    }
}
