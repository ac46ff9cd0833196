import QtQuick
import QtQuick.Shapes
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The oval table: its surface tinted by the phase, the centre stage, the
// vote arrows, the seats around it (the local player at the bottom), the
// live reactions and the panel of the moment in front. Arrows and
// reactions are keyed rows that fade out before they go.
Item {
    id: table
    property IntruGameModel game
    readonly property point centre: game.tableCentre

    onWidthChanged: game.tableSize = Qt.size(width, height)
    onHeightChanged: game.tableSize = Qt.size(width, height)
    Component.onCompleted: game.tableSize = Qt.size(width, height)

    Shape {
        id: surface
        objectName: "intruTableSurface"
        anchors.fill: parent
        readonly property real rx: table.game.tableSurface.width / 2
        readonly property real ry: table.game.tableSurface.height / 2
        readonly property color tint: table.game.phaseTint
        ShapePath {
            strokeWidth: 1.2
            strokeColor: Qt.rgba(surface.tint.r, surface.tint.g, surface.tint.b, 0.45)
            fillGradient: RadialGradient {
                centerX: table.centre.x
                centerY: table.centre.y
                centerRadius: surface.rx + 15
                focalX: centerX
                focalY: centerY
                focalRadius: 4
                GradientStop { position: 0; color: Qt.rgba(surface.tint.r, surface.tint.g, surface.tint.b, 0.13) }
                GradientStop { position: 0.5; color: Qt.rgba(VM.surface.r, VM.surface.g, VM.surface.b, 0.55) }
                GradientStop { position: 1; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.2) }
            }
            PathAngleArc {
                centerX: table.centre.x
                centerY: table.centre.y
                radiusX: surface.rx
                radiusY: surface.ry
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    IntruCentreStage {
        x: table.centre.x - width / 2
        y: table.centre.y - height / 2
        width: table.game.stageFrame.width
        height: table.game.stageFrame.height
        game: table.game
    }

    KeyedList {
        id: arrowRows
        keyRole: "key"
        roles: ["key", "fromX", "fromY", "toX", "toY", "mine"]
        rows: table.game.arrows
    }
    IntruFadingRows {
        anchors.fill: parent
        model: arrowRows
        delegate: Item {
            required property real fromX
            required property real fromY
            required property real toX
            required property real toY
            required property bool mine
            VoteArrowView {
                width: table.width
                height: table.height
                from: Qt.point(fromX, fromY)
                to: Qt.point(toX, toY)
                tint: Qt.rgba(1, 77 / 255, 109 / 255, 1)
                mine: parent.mine
            }
        }
    }

    KeyedList {
        id: seatRows
        keyRole: "seat"
        roles: ["seat", "name", "isMe", "alive", "gone", "role", "size", "px", "py", "isSpeaker", "endsAt", "total",
                "hasClue", "clue", "currentCycle", "votes", "isMyTarget", "canBeVoted", "isCandidate", "showsVoted",
                "shakes"]
        rows: table.game.seatRows
    }
    Repeater {
        model: seatRows
        delegate: IntruTableSeat {
            game: table.game
            tableWidth: table.width
        }
    }

    IntruReactionLayer {
        anchors.fill: parent
        reactions: table.game.reactionRows
        point: seat => table.game.point(seat)
    }

    IntruStageOverlay {
        anchors.fill: parent
        game: table.game
    }
}
