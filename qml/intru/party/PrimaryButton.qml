import QtQuick
import Velmorra
import Velmorra.Shell

// The wide call to action at the foot of a party step screen: a tinted
// capsule with a glow, the label dark on it. It has no disabled look: a
// screen that disables it dims it itself.
Item {
    id: root
    property string title
    property string symbol
    property color tint: VM.gamesAccent
    signal clicked()

    width: parent ? parent.width : 0
    implicitHeight: 56 + 16

    PressableStyle {
        id: button
        objectName: root.objectName ? root.objectName + "Button" : ""
        x: 20
        width: root.width - 40
        height: 56
        Accessible.name: root.title
        onClicked: root.clicked()
        contentItem: Item {
            Rectangle {
                id: capsule
                anchors.fill: parent
                radius: height / 2
                color: root.tint
                layer.enabled: true
                layer.effect: KitShadow {
                    verticalOffset: 4
                    sigma: 14
                    color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.4)
                }
            }
            Row {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                spacing: 8
                SymbolImage {
                    visible: root.symbol.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.symbol
                    size: 15
                    font.weight: Font.Bold
                    color: VM.bg
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, button.width - 32 - (root.symbol.length > 0 ? 23 : 0))
                    text: root.title
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: VM.bg
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 13
                }
            }
        }
    }
}
