import QtQuick
import Velmorra
import Velmorra.Shell

// A tied vote: nobody leaves this turn, and the party goes on.
Item {
    id: root
    signal next()

    Column {
        anchors.fill: parent
        readonly property real gap: Math.max(0, (height - shield.height - 22 - heading.height - button.height) / 2)
        Item { width: 1; height: parent.gap }
        SymbolImage {
            id: shield
            anchors.horizontalCenter: parent.horizontalCenter
            name: "shield.lefthalf.filled"
            size: 70
            font.weight: Font.Light
            color: Qt.rgba(1, 1, 1, 0.85)
            SequentialAnimation on opacity {
                loops: Animation.Infinite
                NumberAnimation { to: 0.45; duration: 700; easing.type: Easing.InOutQuad }
                NumberAnimation { to: 0.85; duration: 700; easing.type: Easing.InOutQuad }
            }
        }
        Item { width: 1; height: 22 }
        ScreenTitle {
            id: heading
            objectName: "spared"
            kicker: "ÉGALITÉ"
            title: "Personne ne part"
            subtitle: "Les suspects sont sauvés… pour ce tour."
        }
        Item { width: 1; height: parent.gap }
        PrimaryButton {
            id: button
            objectName: "nextTurn"
            title: "Tour suivant"
            symbol: "arrow.right"
            onClicked: root.next()
        }
    }
}
