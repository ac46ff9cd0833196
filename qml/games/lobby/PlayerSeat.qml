import QtQuick
import Velmorra
import Velmorra.Shell

// A seated player's card in the lobby: avatar (with the host's crown), name
// and ready state; the local player's card is tinted with the accent.
Item {
    id: seat
    property string name
    property bool isHost: false
    property bool isReady: false
    readonly property bool isMe: name === "Toi"
    readonly property color gold: Qt.rgba(227 / 255, 181 / 255, 91 / 255, 1)

    implicitHeight: 124
    Accessible.name: name + ", " + status.text

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: seat.isMe ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.08) : VM.surface
        border.width: 1
        border.color: seat.isMe ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.5) : VM.hairline
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 12
        spacing: 8
        Avatar {
            anchors.horizontalCenter: parent.horizontalCenter
            name: seat.name
            size: 52
            Rectangle {
                objectName: "hostCrown"
                visible: seat.isHost
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: -4 - 4
                anchors.topMargin: -4 - 4
                width: crown.implicitWidth + 8
                height: width
                radius: width / 2
                color: VM.bg
                SymbolImage {
                    id: crown
                    anchors.centerIn: parent
                    name: "crown.fill"
                    size: 11
                    color: seat.gold
                }
            }
        }
        KitText {
            objectName: "seatName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: seat.name
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            SymbolImage {
                visible: !seat.isHost && seat.isReady
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark"
                size: 12
                color: VM.jadeBright
            }
            KitText {
                id: status
                objectName: "seatStatus"
                text: seat.isHost ? "Hôte" : seat.isReady ? "Prêt" : "Pas prêt"
                font.pixelSize: 12
                font.weight: seat.isHost || seat.isReady ? Font.DemiBold : Font.Normal
                color: seat.isHost ? seat.gold : seat.isReady ? VM.jadeBright : VM.textTertiary
            }
        }
    }
}
