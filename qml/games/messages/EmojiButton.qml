import QtQuick
import Velmorra
import Velmorra.Shell

// One emoji of the reaction picker, on an accent disc when it is the
// user's current reaction.
KeyboardPressable {
    id: button
    property string emoji
    property bool highlighted: false
    signal chosen()
    ringRadius: width / 2

    objectName: "react-" + emoji
    width: 44
    height: 44
    Accessible.name: "Réagir avec " + emoji
    onClicked: {
        Haptics.impact("light")
        button.chosen()
    }
    contentItem: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            visible: button.highlighted
            color: Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.3)
        }
        KitText {
            anchors.centerIn: parent
            text: button.emoji
            font.family: "Noto Color Emoji"
            font.pixelSize: 26
        }
    }
}
