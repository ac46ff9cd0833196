import QtQuick
import Velmorra
import Velmorra.Shell

// The badge of one opponent seat: avatar, name and card count; lit while
// the seat is on turn, marked while it can be caught or is doubted, with
// the number of cards of a penalty.
Column {
    id: badge
    property string name
    property int count: 0
    property bool active: false
    property bool catchable: false
    property bool doubted: false
    property int penalty: 0
    spacing: 4

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 52
        height: 52
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2.5
            border.color: badge.catchable ? VM.danger : (badge.doubted ? VM.gold : VM.gamesAccent)
            visible: badge.active || badge.catchable || badge.doubted
        }
        Avatar {
            anchors.centerIn: parent
            name: badge.name
            size: 44
        }
        Rectangle {
            objectName: "opponentPenalty"
            visible: badge.penalty > 0
            anchors.right: parent.right
            anchors.top: parent.top
            width: 24
            height: 18
            radius: 9
            color: VM.danger
            KitText {
                anchors.centerIn: parent
                text: "+" + badge.penalty
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
    }
    KitText {
        objectName: "opponentName"
        anchors.horizontalCenter: parent.horizontalCenter
        text: badge.name
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: badge.active ? VM.gamesAccent : "white"
    }
    KitText {
        objectName: "opponentCount"
        anchors.horizontalCenter: parent.horizontalCenter
        text: badge.count + (badge.count > 1 ? " cartes" : " carte")
        font.pixelSize: 11
        color: VM.textSecondary
    }
}
