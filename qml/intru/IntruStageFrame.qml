import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The common frame of a phase stage: the tinted panel with the stage's
// content, confetti over it while `celebrates`, all clipped to the panel's
// rounded shape, 12 points in from the sides.
//   tint, celebrates, confettiColors; the content as children
Item {
    id: frame
    property color tint: "transparent"
    property bool celebrates: false
    property var confettiColors: []
    default property alias content: body.data

    RoundedClip {
        x: 12
        width: parent.width - 24
        height: parent.height
        radius: 30

        IntruStagePanel {
            anchors.fill: parent
            tint: frame.tint
        }
        Item {
            id: body
            anchors.fill: parent
        }
        Loader {
            anchors.fill: parent
            active: frame.celebrates
            sourceComponent: IntruConfetti { colors: frame.confettiColors }
        }
    }
}
