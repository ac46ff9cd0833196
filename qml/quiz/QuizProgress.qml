import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Quiz

// One thin segment per question of the match, coloured with the local
// player's result; the open question glows.
Item {
    id: progress
    property var results: []
    property int current: 0
    property int total: 0

    readonly property int count: QuizRules.segmentCount(total)

    implicitHeight: 5
    Accessible.role: Accessible.ProgressBar
    Accessible.name: QuizRules.progressLabel(current, total)

    Row {
        anchors.fill: parent
        spacing: 5
        Repeater {
            model: progress.count
            Item {
                id: segment
                required property int index
                readonly property int tone: QuizRules.segmentTone(progress.results, progress.current, index)
                objectName: "segment" + index
                width: (progress.width - 5 * (progress.count - 1)) / progress.count
                height: 5

                KitRectangularGlow {
                    anchors.fill: parent
                    visible: segment.tone === QuizScreenRules.SegmentTone.current
                    glowRadius: Blur.reach(5)
                    cornerRadius: 2.5 + glowRadius
                    color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.7)
                }
                Rectangle {
                    objectName: "segmentFill"
                    anchors.fill: parent
                    radius: 2.5
                    color: segment.tone === QuizScreenRules.SegmentTone.settledRight ? VM.jadeBright
                         : segment.tone === QuizScreenRules.SegmentTone.settledWrong ? VM.no
                         : segment.tone === QuizScreenRules.SegmentTone.current ? VM.gamesAccent
                         : Qt.rgba(1, 1, 1, 0.12)
                    Behavior on color {
                        ColorAnimation { duration: SpringCurve.duration(0.3, 0.85); easing.type: Easing.OutCubic }
                    }
                }
            }
        }
    }
}
