import QtQuick
import QtQuick.Controls
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// The settings page: the game's switches, the notification and privacy
// switches, the blocked players, and the note on what the account keeps.
Item {
    id: sheet
    objectName: "settingsSheet"
    property var store

    SettingsPage { id: settings; store: sheet.store }

    function on(key) { return settings.revision >= 0 && settings.isOn(key) }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: parent.width
            bottomPadding: 30
            spacing: 22

            PageTitle { x: 20; topPadding: 30; title: "Réglages" }

            SettingsGroup {
                title: "Jeu"
                ToggleRow { width: parent.width; symbol: "speaker.wave.2"; title: "Sons"; checked: sheet.on("settings.sounds"); onToggled: on => settings.toggle("settings.sounds", on) }
                RowDivider {}
                ToggleRow { width: parent.width; symbol: "iphone.radiowaves.left.and.right"; title: "Vibrations"; checked: sheet.on("settings.haptics"); onToggled: on => settings.toggle("settings.haptics", on) }
            }
            SettingsGroup {
                title: "Notifications"
                ToggleRow { width: parent.width; symbol: "bell.badge"; title: "Alertes quand l'app est fermée"; checked: settings.pushEnabled; onToggled: on => settings.setPush(on) }
                RowDivider {}
                ToggleRow { width: parent.width; symbol: "gamecontroller"; title: "Invitations à jouer"; checked: sheet.on("settings.notify.invites"); onToggled: on => settings.toggle("settings.notify.invites", on) }
                RowDivider {}
                ToggleRow { width: parent.width; symbol: "bubble.left"; title: "Messages"; checked: sheet.on("settings.notify.messages"); onToggled: on => settings.toggle("settings.notify.messages", on) }
                RowDivider {}
                ToggleRow { width: parent.width; symbol: "person.badge.plus"; title: "Demandes d'amis"; checked: sheet.on("settings.notify.friends"); onToggled: on => settings.toggle("settings.notify.friends", on) }
            }
            SettingsGroup {
                title: "Confidentialité"
                ToggleRow { width: parent.width; symbol: "magnifyingglass"; title: "Visible dans la recherche"; checked: sheet.on("settings.privacy.searchable"); onToggled: on => settings.toggle("settings.privacy.searchable", on) }
                RowDivider {}
                ToggleRow { width: parent.width; symbol: "person.2"; title: "Accepter les demandes d'amis"; checked: sheet.on("settings.privacy.requests"); onToggled: on => settings.toggle("settings.privacy.requests", on) }
                RowDivider {}
                ToggleRow { width: parent.width; symbol: "eye"; title: "Afficher quand je suis en ligne"; checked: sheet.on("settings.privacy.online"); onToggled: on => settings.toggle("settings.privacy.online", on) }
                RowDivider {}
                ToggleRow { width: parent.width; symbol: "checkmark.message"; title: "Confirmations de lecture (Lu)"; checked: sheet.on("settings.privacy.readReceipts"); onToggled: on => settings.toggle("settings.privacy.readReceipts", on) }
            }
            SettingsGroup {
                title: "Sécurité"
                KeyboardPressable {
                    objectName: "blockedRow"
                    width: parent.width
                    height: 56
                    onClicked: blocked.open()
                    contentItem: Item {
                        Row {
                            x: 18
                            width: parent.width - 36
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 14
                            Item {
                                width: 30; height: 30
                                SymbolImage { anchors.centerIn: parent; name: "hand.raised"; size: 17; color: Qt.rgba(1, 1, 1, 0.85) }
                            }
                            KitText { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 30 - 14 * 3 - count.implicitWidth - 12; text: "Joueurs bloqués"; font.pixelSize: 16 }
                            KitText {
                                id: count
                                objectName: "blockedCount"
                                anchors.verticalCenter: parent.verticalCenter
                                text: String(sheet.store ? sheet.store.blocked.length : 0)
                                font.pixelSize: 15
                                color: VM.textSecondary
                            }
                            SymbolImage { anchors.verticalCenter: parent.verticalCenter; name: "chevron.right"; size: 12; font.weight: Font.DemiBold; color: VM.textTertiary }
                        }
                    }
                }
            }

            Column {
                objectName: "settingsNote"
                x: 24
                width: parent.width - 48
                spacing: 8
                Row {
                    objectName: "pushProblem"
                    visible: opacity > 0
                    opacity: settings.pushProblem.length > 0 ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                    width: parent.width
                    spacing: 6
                    SymbolImage { name: "exclamationmark.circle.fill"; size: 12.5; color: VM.danger }
                    KitText { width: parent.width - 20; wrapMode: Text.Wrap; text: settings.pushProblem; font.pixelSize: 13; color: VM.danger }
                }
                KitText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Ces réglages sont enregistrés sur ton compte. Les alertes quand l'app est fermée demandent une installation signée avec un compte Apple Developer payant ; sinon, tes notifications restent dans l'app (la cloche) et s'affichent en bannière pendant que tu joues."
                    font.pixelSize: 12
                    color: VM.textTertiary
                }
            }
        }
    }

    BottomSheet {
        id: blocked
        objectName: "blockedSheet"
        detent: "mediumLarge"
        showsDragIndicator: false
        BlockedPlayersSheet { anchors.fill: parent; store: sheet.store }
    }
}
