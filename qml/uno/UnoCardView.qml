import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// One card, face up or down, optionally veiled, with its shadow. Every
// length follows `width`; the card is 1.5 times as high. `card` is a
// UnoCard, or nothing (drawn face down). The card is drawn once into a
// layer, shadow included, so moving or turning it redraws nothing.
Item {
    id: view
    property var card
    property bool faceUp: true
    property bool dimmed: false

    readonly property var look: UnoCards.look(card, faceUp, width)
    readonly property real shadowReach: width * 0.21

    height: width * 1.5
    Accessible.role: Accessible.Graphic
    Accessible.name: look.accessibleName

    Item {
        objectName: "drawnLayer"
        x: -view.shadowReach
        y: -view.shadowReach
        width: view.width + 2 * view.shadowReach
        height: view.height + 2 * view.shadowReach
        layer.enabled: true
        layer.smooth: true

        Item {
            x: view.shadowReach
            y: view.shadowReach
            width: view.width
            height: view.height

            RoundedShadow {
                anchors.fill: parent
                radius: view.width * 0.13
                color: Qt.rgba(0, 0, 0, 0.5)
                sigma: view.width * 0.08
                verticalOffset: view.width * 0.05
            }
            Rectangle {
                anchors.fill: parent
                radius: view.width * 0.13
                color: "black"
            }
            Loader {
                objectName: view.look.showsFace ? "cardFace" : "cardBack"
                anchors.fill: parent
                Accessible.ignored: true
                sourceComponent: view.look.showsFace ? faceComponent : backComponent
            }
            Rectangle {
                objectName: "dimVeil"
                anchors.fill: parent
                visible: view.dimmed
                radius: view.width * 0.13
                color: Qt.rgba(0, 0, 0, 0.45)
            }
        }
    }

    Component {
        id: faceComponent
        UnoCardFace { look: view.look }
    }
    Component {
        id: backComponent
        UnoCardBack { look: view.look }
    }
}
