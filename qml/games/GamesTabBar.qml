import QtQuick
import Velmorra
import Velmorra.Shell

// The bottom bar of the games tabs: symbol over title, tinted when selected,
// with the platform-style red badge of a raw count.
Rectangle {
    id: bar
    property var tabs: []
    property int selected: 0
    // (index) => badge text, empty for none
    property var badgeFor: function (index) { return "" }
    signal picked(int index)

    implicitHeight: 56
    color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.94)

    Rectangle { width: parent.width; height: 1; color: VM.hairline }

    Row {
        anchors.fill: parent
        Repeater {
            model: bar.tabs
            delegate: Item {
                id: tab
                objectName: "tab_" + index
                width: bar.width / bar.tabs.length
                height: bar.height
                readonly property bool isOn: bar.selected === index
                readonly property string badge: bar.badgeFor(index)
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title

                SymbolImage {
                    id: icon
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 7
                    name: modelData.symbol
                    size: 22
                    color: tab.isOn ? VM.gamesAccent : VM.textTertiary
                }
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 33
                    text: modelData.title
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: tab.isOn ? VM.gamesAccent : VM.textTertiary
                }
                Rectangle {
                    objectName: "tabBadge_" + index
                    visible: tab.badge !== ""
                    x: parent.width / 2 + 6
                    y: 3
                    height: 18
                    width: Math.max(18, badgeText.implicitWidth + 10)
                    radius: 9
                    color: VM.danger
                    KitText {
                        id: badgeText
                        objectName: "tabBadgeText_" + index
                        anchors.centerIn: parent
                        text: tab.badge
                        font.pixelSize: 11
                        font.weight: Font.Bold
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.picked(index)
                }
                // Inset, so that the ring stays inside the window's edge.
                KeyboardArea {
                    objectName: "tabKeys_" + index
                    anchors.margins: 6
                    ringRadius: 12
                    onActivated: bar.picked(index)
                }
            }
        }
    }
}
