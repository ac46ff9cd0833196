import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The reactions that can be thrown at one seat: nine emoji and the slap in
// a grid of five columns, then three phrases, over a dimmed screen. It never
// closes itself: hiding it, sending and any rate limit are the caller's.
//   name: the display name of the seat it was opened on
//   pick(id): a reaction id, or "slap"
//   close(): the dimmed backdrop was tapped
Item {
    id: picker
    property string name
    signal pick(string id)
    signal close()

    MouseArea {
        objectName: "pickerBackdrop"
        anchors.fill: parent
        onClicked: picker.close()
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.5)
        }
    }

    VmGlass {
        anchors.centerIn: parent
        width: Math.min(card.implicitWidth + 40, picker.width - 48)
        height: card.implicitHeight + 40
        radius: 28
        // Taps on the card between its buttons stay on it.
        MouseArea { anchors.fill: parent }

        Column {
            id: card
            anchors.centerIn: parent
            spacing: 14

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                KitText {
                    text: "Réagir à "
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                KitText {
                    objectName: "pickerName"
                    text: picker.name
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: VM.gamesAccent
                }
            }

            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 5
                spacing: 10
                Repeater {
                    model: IntruViews.emojis
                    delegate: PressableStyle {
                        required property var modelData
                        objectName: "react_" + modelData.id
                        Accessible.name: "Réaction " + modelData.emoji
                        onClicked: picker.pick(modelData.id)
                        contentItem: Rectangle {
                            implicitWidth: 48
                            implicitHeight: 48
                            radius: 24
                            color: Qt.rgba(1, 1, 1, 0.08)
                            KitText {
                                anchors.centerIn: parent
                                text: modelData.emoji
                                font.pixelSize: 28
                            }
                        }
                    }
                }
                PressableStyle {
                    objectName: "react_slap"
                    Accessible.name: "Envoyer une baffe à " + picker.name
                    onClicked: picker.pick("slap")
                    contentItem: Rectangle {
                        implicitWidth: 48
                        implicitHeight: 48
                        radius: 24
                        color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.3)
                        KitText {
                            anchors.centerIn: parent
                            text: "👋"
                            font.pixelSize: 28
                        }
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Repeater {
                    model: IntruViews.phrases
                    delegate: PressableStyle {
                        required property var modelData
                        objectName: "react_" + modelData.id
                        Accessible.name: modelData.phrase
                        onClicked: picker.pick(modelData.id)
                        contentItem: Rectangle {
                            implicitWidth: phrase.implicitWidth + 26
                            implicitHeight: 34
                            radius: 17
                            color: Qt.rgba(1, 1, 1, 0.09)
                            KitText {
                                id: phrase
                                anchors.centerIn: parent
                                text: modelData.phrase
                                font.pixelSize: 13
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }
    }
}
