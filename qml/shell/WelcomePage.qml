import QtQuick
import Velmorra
import Velmorra.Shell

// The welcome page: brand header, slogan, the sign-in choices and the legal
// note, each block rising in turn when `revealed` turns true.
Item {
    id: page
    property bool revealed: false
    property string notice
    signal provider(string provider)
    signal signUp()
    signal signIn()

    Column {
        id: top
        width: parent.width
        AuthReveal {
            width: parent.width
            height: 8 + 48
            revealed: page.revealed
            index: 0
            HeaderBar { y: 8; width: parent.width }
        }
        Item {
            id: noticeSlot
            width: parent.width
            height: noticeBanner.showing ? noticeBanner.height + 12 : 0
            clip: true
            Behavior on height { Spring { response: 0.5; dampingFraction: 0.85 } }
            Item {
                id: noticeBanner
                objectName: "noticeBanner"
                readonly property bool showing: page.notice.length > 0
                property string lastText
                x: 20
                y: 12 + (showing ? 0 : -height)
                width: parent.width - 40
                height: noticeText.implicitHeight + 24
                opacity: showing ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { Spring { response: 0.5; dampingFraction: 0.85 } }
                Behavior on y { Spring { response: 0.5; dampingFraction: 0.85 } }
                VmGlass { anchors.fill: parent; radius: 18 }
                KitText {
                    id: noticeText
                    objectName: "noticeText"
                    x: 16
                    y: 12
                    width: parent.width - 32
                    text: noticeBanner.lastText
                    font.pixelSize: 13
                    color: Qt.rgba(1, 1, 1, 0.9)
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    // The banner keeps its last text while it leaves.
    onNoticeChanged: if (notice.length > 0) noticeBanner.lastText = notice
    Component.onCompleted: if (notice.length > 0) noticeBanner.lastText = notice

    Column {
        id: bottom
        width: parent.width
        anchors.bottom: parent.bottom

        AuthReveal {
            width: parent.width
            height: slogan.height
            revealed: page.revealed
            index: 1
            Column {
                id: slogan
                x: 20
                spacing: -2
                Repeater {
                    model: ["Play", "Bet", "Predict"]
                    KitText {
                        textFormat: Text.StyledText
                        text: modelData + "<font color=\"" + VM.jadeBright + "\">.</font>"
                        font.pixelSize: 42
                        font.weight: Font.Black
                        lineHeight: 0.92
                    }
                }
            }
        }
        AuthReveal {
            width: parent.width
            height: subtitle.height + 12
            revealed: page.revealed
            index: 2
            KitText {
                id: subtitle
                x: 20
                y: 12
                width: parent.width - 40
                text: "Un seul compte pour jouer, parier et prédire."
                font.pixelSize: 16
                color: Qt.rgba(1, 1, 1, 0.7)
                wrapMode: Text.Wrap
            }
        }
        AuthReveal {
            width: parent.width
            height: actions.height + 26
            revealed: page.revealed
            index: 3
            Column {
                id: actions
                x: 20
                y: 26
                width: parent.width - 40
                spacing: 12
                AuthButton {
                    objectName: "appleButton"
                    width: parent.width
                    title: "Continuer avec Apple"
                    style: "apple"
                    onClicked: page.provider("apple")
                }
                AuthButton {
                    objectName: "googleButton"
                    width: parent.width
                    title: "Continuer avec Google"
                    style: "google"
                    onClicked: page.provider("google")
                }
                Item {
                    width: parent.width
                    height: orText.height + 4
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: (parent.width - orText.width - 24) / 2; height: 1; color: VM.hairline }
                    KitText { id: orText; anchors.centerIn: parent; text: "ou"; font.pixelSize: 13; color: VM.textTertiary }
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; anchors.right: parent.right; width: (parent.width - orText.width - 24) / 2; height: 1; color: VM.hairline }
                }
                AuthButton {
                    objectName: "createAccountButton"
                    width: parent.width
                    title: "Créer un compte"
                    style: "primary"
                    onClicked: page.signUp()
                }
                KeyboardPressable {
                    objectName: "signInLink"
                    width: parent.width
                    height: 40
                    // The whole strip takes taps; the content, which the
                    // ring goes round as a capsule, is the words, centred
                    // (vertically on a whole pixel, so they stay sharp).
                    horizontalPadding: (width - implicitContentWidth) / 2
                    topPadding: Math.floor((height - implicitContentHeight) / 2)
                    bottomPadding: Math.ceil((height - implicitContentHeight) / 2)
                    ringRadius: availableHeight / 2
                    onClicked: page.signIn()
                    contentItem: Row {
                        // With the ring's own distance, it stands 8 px off the words.
                        padding: 3
                        spacing: 5
                        KitText { text: "Déjà un compte ?"; font.pixelSize: 15; color: VM.textSecondary }
                        KitText { text: "Se connecter"; font.pixelSize: 15; font.weight: Font.DemiBold; color: VM.jadeBright }
                    }
                }
            }
        }
        AuthReveal {
            width: parent.width
            height: legal.height + 18
            revealed: page.revealed
            index: 4
            LegalNote {
                id: legal
                objectName: "legalNote"
                y: 8
                width: parent.width
            }
        }
    }
}
