import QtQuick
import Velmorra
import Velmorra.Shell

// A navigation row of the profile: an icon (the globe mark when there is
// no symbol), a title over its detail, and a chevron.
KeyboardPressable {
    id: row
    property string symbol
    property string title
    property string detail

    height: 68
    contentItem: Item {
        Row {
            x: 18
            width: parent.width - 36
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            Item {
                width: 30
                height: 30
                anchors.verticalCenter: parent.verticalCenter
                SymbolImage { visible: row.symbol.length > 0; anchors.centerIn: parent; name: row.symbol; size: 18; color: Qt.rgba(1, 1, 1, 0.85) }
                Image {
                    visible: row.symbol.length === 0
                    anchors.fill: parent
                    source: Art.url("Globe")
                    sourceSize: Qt.size(60, 60)
                    fillMode: Image.PreserveAspectFit
                }
            }
            Column {
                width: parent.width - 30 - 14 - 14 - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                KitText { text: row.title; font.pixelSize: 16; font.weight: Font.DemiBold }
                KitText { objectName: "rowDetail"; width: parent.width; elide: Text.ElideRight; text: row.detail; font.pixelSize: 13; color: VM.textSecondary }
            }
            SymbolImage { anchors.verticalCenter: parent.verticalCenter; name: "chevron.right"; size: 12; font.weight: Font.Bold; color: VM.textTertiary }
        }
    }
}
