import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// A ranking row after the podium: rank, avatar, name and the week's points.
Item {
    id: row
    property int rank
    property var entry

    height: 40 + 24
    Row {
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        KitText {
            objectName: "rankNumber"
            width: 36
            anchors.verticalCenter: parent.verticalCenter
            text: String(row.rank)
            font.pixelSize: 15
            font.weight: Font.Bold
            color: row.entry && row.entry.isYou ? VM.gamesAccent : VM.textSecondary
        }
        Avatar { name: row.entry ? row.entry.name : ""; size: 40; anchors.verticalCenter: parent.verticalCenter }
        KitText {
            objectName: "rankName"
            width: parent.width - 36 - 40 - 14 * 4 - points.implicitWidth - pts.implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: row.entry ? (row.entry.isYou ? Profile.myPseudo() : row.entry.name) : ""
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        KitText {
            id: points
            objectName: "rankPoints"
            anchors.verticalCenter: parent.verticalCenter
            text: row.entry ? Profile.points(row.entry.points) : ""
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.9)
        }
        KitText { id: pts; anchors.verticalCenter: parent.verticalCenter; text: "pts"; font.pixelSize: 12; color: VM.textTertiary }
    }
}
