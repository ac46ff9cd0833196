import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// A red "+N" popping up over the punished player, with "OUBLIÉ !" above it
// for a forgotten call: it rises and grows in, then sinks away from 1.1 s,
// gone by 1.5 s.
Item {
    id: badge
    property var fx
    property bool risen: false
    readonly property string headline: fx ? UnoEffects.penaltyHeadline(fx.reason) : ""

    enabled: false
    width: column.implicitWidth
    height: column.implicitHeight

    Column {
        id: column
        spacing: 2
        y: badge.risen ? -22 : 8
        scale: badge.risen ? 1 : 0.4
        opacity: badge.risen ? 1 : 0
        Behavior on y { id: yMotion; Spring { response: 0.4; dampingFraction: 0.6 } }
        Behavior on scale { id: scaleMotion; Spring { response: 0.4; dampingFraction: 0.6 } }
        Behavior on opacity { id: fadeMotion; Spring { response: 0.4; dampingFraction: 0.6 } }
        KitText {
            visible: badge.headline !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            text: badge.headline
            color: VM.danger
            style: Text.Outline
            styleColor: Qt.rgba(0, 0, 0, 0.6)
            font.pixelSize: 14
            font.weight: Font.ExtraBold
        }
        KitText {
            objectName: "penaltyCount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: badge.fx ? UnoEffects.penaltyCount(badge.fx.count) : ""
            color: VM.danger
            style: Text.Outline
            styleColor: Qt.rgba(0, 0, 0, 0.6)
            font.pixelSize: badge.headline !== "" ? 18 : 24
            font.weight: Font.ExtraBold
        }
    }

    SequentialAnimation {
        running: true
        ScriptAction { script: badge.risen = true }
        PauseAnimation { duration: 1100 }
        ScriptAction {
            script: {
                // Falling back is an ease-in of 0.4 s, not the rising spring.
                yMotion.enabled = false
                scaleMotion.enabled = false
                fadeMotion.enabled = false
                fall.start()
            }
        }
    }
    ParallelAnimation {
        id: fall
        NumberAnimation { target: column; property: "y"; to: 8; duration: 400; easing.type: Easing.InQuad }
        NumberAnimation { target: column; property: "scale"; to: 0.4; duration: 400; easing.type: Easing.InQuad }
        NumberAnimation { target: column; property: "opacity"; to: 0; duration: 400; easing.type: Easing.InQuad }
    }
}
