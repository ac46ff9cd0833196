import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// A room's seats as a row of small capsules, lit for the seats taken, and
// the count beside them.
Row {
    id: bar
    property int filled: 0
    property int total: 0
    readonly property var gauge: Hub.seatGauge(filled, total)

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: gauge.accessibleText

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Repeater {
            objectName: "seatSegments"
            model: bar.gauge.segments
            delegate: Rectangle {
                width: bar.gauge.segmentWidth
                height: 4
                radius: 2
                color: index < bar.gauge.lit ? VM.gamesAccent : Qt.rgba(1, 1, 1, 0.12)
            }
        }
    }
    KitText {
        objectName: "seatCount"
        text: bar.gauge.countText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: VM.textSecondary
    }
}
