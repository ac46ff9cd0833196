import QtQuick
import Velmorra
import Velmorra.Shell

// Three tiles sharing the row: create a room, public rooms, join by code.
Row {
    id: actions
    signal createRoom()
    signal publicRooms()
    signal joinCode()

    x: 20
    width: parent ? parent.width - 40 : 0
    spacing: 10

    Repeater {
        model: [
            { symbol: "plus", title: "Créer un salon", name: "createRoom" },
            { symbol: "person.3", title: "Salons publics", name: "publicRooms" },
            { symbol: "number", title: "Code", name: "joinCode" }
        ]
        delegate: KeyboardPressable {
            objectName: "quick_" + modelData.name
            width: (actions.width - 20) / 3
            onClicked: {
                Haptics.selection()
                actions[modelData.name]()
            }
            contentItem: VmCard {
                implicitHeight: 76
                radius: 20
                fill: VM.surface
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 12
                    spacing: 8
                    SymbolImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: modelData.symbol
                        size: 19
                    }
                    KitText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.title
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Qt.rgba(1, 1, 1, 0.9)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                    }
                }
            }
        }
    }
}
