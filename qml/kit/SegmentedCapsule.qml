import QtQuick
import Velmorra
import Velmorra.Shell

// A row of text options on a glass capsule, one of them selected. A tap
// selects its option, also the one already selected.
Item {
    id: capsule
    property var options: []
    property int selection: 0
    signal selected(int index)

    implicitWidth: row.implicitWidth + 6
    implicitHeight: 40

    VmGlass { anchors.fill: parent; radius: height / 2 }
    Row {
        id: row
        x: 3
        y: 3
        spacing: 2
        Repeater {
            model: capsule.options.length
            Rectangle {
                required property int index
                objectName: "option" + index
                readonly property bool isOn: capsule.selection === index
                width: title.implicitWidth + 40
                height: 34
                radius: 17
                color: isOn ? VM.gamesAccent : "transparent"
                Behavior on color { ColorAnimation { duration: SpringCurve.duration(0.25, 0.85) } }
                KitText {
                    id: title
                    anchors.centerIn: parent
                    text: capsule.options[index]
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: parent.isOn ? VM.bg : Qt.rgba(1, 1, 1, 0.7)
                }
                function pick() {
                    Haptics.selection()
                    capsule.selection = index
                    capsule.selected(index)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: parent.pick()
                }
                KeyboardArea {
                    ringRadius: parent.radius
                    onActivated: parent.pick()
                }
            }
        }
    }
}
