import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell

// The prompt to complete the profile: a ring of the filled fields, the
// invitation and "x/7".
KeyboardPressable {
    id: card
    objectName: "completionCard"
    property int filled: 0
    property int total: 7

    height: row.implicitHeight + 32
    contentItem: Item {
        Rectangle {
            x: 20
            width: parent.width - 40
            height: parent.height
            radius: 22
            color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.08)
            border.width: 1
            border.color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.3)

            Row {
                id: row
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 14
                Item {
                    width: 44
                    height: 44
                    anchors.verticalCenter: parent.verticalCenter
                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeColor: Qt.rgba(1, 1, 1, 0.1)
                            strokeWidth: 4
                            fillColor: "transparent"
                            PathAngleArc { centerX: 22; centerY: 22; radiusX: 20; radiusY: 20; startAngle: 0; sweepAngle: 360 }
                        }
                        ShapePath {
                            strokeColor: card.filled > 0 ? VM.gamesAccent : "transparent"
                            strokeWidth: 4
                            capStyle: ShapePath.RoundCap
                            fillColor: "transparent"
                            PathAngleArc { centerX: 22; centerY: 22; radiusX: 20; radiusY: 20; startAngle: -90; sweepAngle: 360 * card.filled / card.total }
                        }
                    }
                    SymbolImage { anchors.centerIn: parent; name: "person.text.rectangle"; size: 15; font.weight: Font.Medium; color: VM.gamesAccent }
                }
                Column {
                    width: row.width - 44 - 14 - 6 - count.implicitWidth - 14 - 12 - 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    KitText { text: "Complète ton profil"; font.pixelSize: 16; font.weight: Font.Bold }
                    KitText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Nom, téléphone, adresse : à ton rythme, c'est facultatif."
                        font.pixelSize: 13
                        color: VM.textSecondary
                    }
                }
                Item { width: 6; height: 1 }
                KitText {
                    id: count
                    objectName: "completionCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.filled + "/" + card.total
                    font.pixelSize: 13
                    font.weight: Font.Black
                    color: VM.gamesAccent
                }
                SymbolImage { anchors.verticalCenter: parent.verticalCenter; name: "chevron.right"; size: 12; font.weight: Font.Bold; color: VM.textTertiary }
            }
        }
    }
}
