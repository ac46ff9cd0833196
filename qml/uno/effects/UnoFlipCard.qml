import QtQuick
import Velmorra
import Velmorra.Uno

// A card that turns over about its vertical axis: at `angle` 0 its back
// faces the viewer, at 180 its face; the face takes over from 90 on.
Item {
    id: flip
    property real angle: 0
    property var card

    height: width * 1.5

    UnoCardView {
        objectName: "flipFace"
        width: flip.width
        card: flip.card
        faceUp: true
        opacity: UnoEffects.flipFaceOpacity(flip.angle)
        transform: Rotation {
            origin.x: flip.width / 2
            origin.y: flip.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: flip.angle - 180
        }
    }
    UnoCardView {
        objectName: "flipBack"
        width: flip.width
        faceUp: false
        opacity: UnoEffects.flipBackOpacity(flip.angle)
        transform: Rotation {
            origin.x: flip.width / 2
            origin.y: flip.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: flip.angle
        }
    }
}
