import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// One card of the home carousel: its artwork under two darkening
// gradients, the kicker, title and subtitle, one or two buttons, and on the
// two game cards the friends-online pill. `slide` is a PromoSlide;
// `friends` the online friends shown (rows with `id` and `name`) and
// `onlineCount` how many are online in all.
Item {
    id: card
    required property var slide
    property var friends
    property int onlineCount: 0
    // Whether Tab reaches its buttons: only on the card in sight.
    property bool takesKeys: true
    signal act(var action)
    signal openFriends()

    Accessible.name: slide.title

    RoundedShadow {
        anchors.fill: parent
        radius: 30
        color: Qt.rgba(0, 0, 0, 0.4)
        sigma: 16
        verticalOffset: 10
    }
    Rectangle {
        anchors.fill: parent
        radius: 30
        color: "black"
    }

    RoundedClip {
        anchors.fill: parent
        radius: 30
        border: 1
        borderStartColor: Qt.rgba(1, 1, 1, 0.24)
        borderEndColor: Qt.rgba(1, 1, 1, 0.05)
        PromoVisualView {
            anchors.fill: parent
            kind: card.slide.visual
            friends: card.friends
        }
        SlantedGradient {
            anchors.fill: parent
            start: Qt.point(0, 0)
            end: Qt.point(width, 0)
            stops: [
                [0, Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.92)],
                [0.45, Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.55)],
                [0.85, Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0)]
            ]
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.5; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0) }
                GradientStop { position: 1; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.55) }
            }
        }
    }

    Column {
        x: 20
        width: parent.width - 40
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        spacing: 4

        KitText {
            objectName: "promoKicker"
            text: card.slide.kicker
            font.pixelSize: 10
            font.weight: Font.DemiBold
            font.letterSpacing: 1.4
            color: VM.gamesAccent
        }
        KitText {
            objectName: "promoTitle"
            width: parent.width
            text: card.slide.title
            font.pixelSize: card.slide.titlePointSize
            font.weight: Font.Black
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(card.slide.titlePointSize * 0.7)
            elide: Text.ElideRight
        }
        KitText {
            objectName: "promoSubtitle"
            width: parent.width
            bottomPadding: 14
            text: card.slide.subtitle
            font.pixelSize: 14
            color: Qt.rgba(1, 1, 1, 0.7)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Row {
            spacing: 10
            KeyboardPressable {
                objectName: "promoPrimary"
                focusPolicy: card.takesKeys ? Qt.TabFocus : Qt.NoFocus
                Accessible.name: card.slide.primary.label
                onClicked: {
                    Haptics.impact("medium")
                    card.act(card.slide.primary.action)
                }
                contentItem: Rectangle {
                    implicitWidth: primaryRow.implicitWidth + 44
                    implicitHeight: 46
                    radius: 23
                    color: VM.gamesAccent
                    Row {
                        id: primaryRow
                        anchors.centerIn: parent
                        spacing: 8
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: card.slide.primary.symbol
                            size: 13
                            color: VM.bg
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: card.slide.primary.label
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            color: VM.bg
                        }
                    }
                }
            }
            KeyboardPressable {
                objectName: "promoSecondary"
                ringRadius: height / 2
                focusPolicy: card.takesKeys ? Qt.TabFocus : Qt.NoFocus
                visible: card.slide.hasSecondary
                Accessible.name: card.slide.secondary.label
                onClicked: card.act(card.slide.secondary.action)
                contentItem: Item {
                    implicitWidth: secondaryRow.implicitWidth + 36
                    implicitHeight: 46
                    VmGlass {
                        anchors.fill: parent
                        radius: height / 2
                    }
                    Row {
                        id: secondaryRow
                        anchors.centerIn: parent
                        spacing: 8
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: card.slide.secondary.symbol
                            size: 13
                            font.weight: Font.DemiBold
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: card.slide.secondary.label
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }

    KeyboardPressable {
        objectName: "onlinePill"
        ringRadius: height / 2
        focusPolicy: card.takesKeys ? Qt.TabFocus : Qt.NoFocus
        x: 16
        y: 16
        visible: card.slide.showsOnlinePill && card.onlineCount > 0
        Accessible.name: pillText.text
        onClicked: card.openFriends()
        contentItem: Item {
            implicitWidth: pillRow.implicitWidth + 20
            implicitHeight: 34
            VmGlass {
                anchors.fill: parent
                radius: height / 2
            }
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 8
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: -9
                    Repeater {
                        model: card.friends
                        delegate: Item {
                            required property string name
                            width: 24
                            height: 24
                            Avatar {
                                name: parent.name
                                size: 24
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 12
                                color: "transparent"
                                border.width: 2
                                border.color: VM.bg
                            }
                        }
                    }
                }
                KitText {
                    id: pillText
                    objectName: "onlineText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.onlineCount + " en ligne"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
        }
    }
}
