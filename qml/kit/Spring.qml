import QtQuick
import Velmorra
import Velmorra.Shell

// A spring given as (response, damping fraction), after an optional delay in
// seconds. Used as `Behavior on y { Spring { response: 0.6; dampingFraction: 0.86 } }`.
SequentialAnimation {
    id: spring
    property real response: 0.5
    property real dampingFraction: 1
    property real delay: 0
    // For use outside a Behavior.
    property alias target: motion.target
    property alias targetProperty: motion.property
    property alias to: motion.to

    PauseAnimation { duration: Math.round(spring.delay * 1000) }
    NumberAnimation {
        id: motion
        duration: SpringCurve.duration(spring.response, spring.dampingFraction)
        easing.type: Easing.OutBack
        easing.overshoot: SpringCurve.overshoot(spring.dampingFraction)
    }
}
