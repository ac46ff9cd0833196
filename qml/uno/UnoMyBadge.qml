import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// My badge: my avatar in the ring of my turn clock, my name and my score.
Column {
    id: badge
    property UnoGameModel game
    spacing: 6
    Accessible.name: game.myName + ", " + game.myScore

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 54
        height: 54
        Shape {
            anchors.fill: parent
            layer.enabled: true
            layer.samples: 4
            ShapePath {
                strokeColor: Qt.rgba(1, 1, 1, 0.1)
                strokeWidth: 3
                fillColor: "transparent"
                PathAngleArc { centerX: 27; centerY: 27; radiusX: 25.5; radiusY: 25.5; startAngle: 0; sweepAngle: 360 }
            }
            ShapePath {
                id: clockRing
                property real progress: badge.game.ringProgress
                Behavior on progress { NumberAnimation { duration: 100 } }
                strokeColor: badge.game.ringUrgent ? VM.danger : VM.gamesAccent
                strokeWidth: 3
                capStyle: ShapePath.RoundCap
                fillColor: "transparent"
                PathAngleArc {
                    centerX: 27; centerY: 27; radiusX: 25.5; radiusY: 25.5
                    startAngle: -90
                    sweepAngle: 360 * clockRing.progress
                }
            }
        }
        Avatar {
            anchors.centerIn: parent
            name: "Toi"
            size: 44
        }
    }
    KitText {
        objectName: "myName"
        anchors.horizontalCenter: parent.horizontalCenter
        text: badge.game.myName
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: badge.game.engine.isMyTurn ? VM.gamesAccent : "white"
    }
    KitText {
        objectName: "myScore"
        anchors.horizontalCenter: parent.horizontalCenter
        text: badge.game.myScore
        font.pixelSize: 12
        color: VM.textSecondary
    }
}
