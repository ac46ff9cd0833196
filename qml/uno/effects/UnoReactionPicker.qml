import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The reaction catalogue for one opponent: nine emoji, four phrases and the
// slap. A pick reports the reaction's id; a tap on the dimmed backdrop or
// Escape asks to close; a tap on the card outside its buttons does nothing.
Item {
    id: picker
    property string name
    signal picked(string id)
    signal closed()

    OverlayKeys { onEscapePressed: picker.closed() }

    Rectangle {
        objectName: "pickerBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        TapHandler { onTapped: picker.closed() }
    }

    SolidSurface {
        objectName: "pickerCard"
        anchors.centerIn: parent
        width: rows.implicitWidth + 48
        height: rows.implicitHeight + 36
        radius: 28
        MouseArea { anchors.fill: parent }

        Column {
            id: rows
            anchors.centerIn: parent
            spacing: 14

            Row {
                objectName: "pickerTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                KitText {
                    text: "Réagir à "
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                KitText {
                    text: picker.name
                    color: VM.gamesAccent
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                Repeater {
                    model: UnoEffects.emojis
                    delegate: PressableStyle {
                        required property var modelData
                        objectName: "react." + modelData.id
                        width: 44
                        height: 44
                        Accessible.name: "Réaction " + modelData.emoji
                        onClicked: picker.picked(modelData.id)
                        contentItem: Rectangle {
                            radius: 22
                            color: Qt.rgba(1, 1, 1, 0.08)
                            Text {
                                anchors.centerIn: parent
                                text: modelData.emoji
                                textFormat: Text.PlainText
                                font.family: "Noto Color Emoji"
                                font.pixelSize: 28
                            }
                        }
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Repeater {
                    model: UnoEffects.phrases
                    delegate: PressableStyle {
                        required property var modelData
                        objectName: "react." + modelData.id
                        width: phrase.implicitWidth + 28
                        height: 34
                        Accessible.name: modelData.phrase
                        onClicked: picker.picked(modelData.id)
                        contentItem: Rectangle {
                            radius: 17
                            color: Qt.rgba(1, 1, 1, 0.08)
                            KitText {
                                id: phrase
                                anchors.centerIn: parent
                                text: modelData.phrase
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }

            PressableStyle {
                objectName: "react.slap"
                anchors.horizontalCenter: parent.horizontalCenter
                width: slapRow.implicitWidth + 56
                height: 44
                Accessible.name: "Envoyer une baffe à " + picker.name
                onClicked: picker.picked("slap")
                contentItem: Rectangle {
                    radius: 22
                    color: VM.gamesAccent
                    Row {
                        id: slapRow
                        anchors.centerIn: parent
                        spacing: 8
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "👋"
                            textFormat: Text.PlainText
                            font.family: "Noto Color Emoji"
                            font.pixelSize: 20
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Baffe"
                            color: VM.bg
                            font.pixelSize: 15
                            font.weight: Font.ExtraBold
                        }
                    }
                }
            }
        }
    }
}
