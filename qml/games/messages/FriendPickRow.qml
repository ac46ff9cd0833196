import QtQuick
import Velmorra
import Velmorra.Shell

// A friend to write to: avatar, name, "En ligne" when connected
// (`showsPresenceLine`), and a trailing symbol.
KeyboardPressable {
    id: row
    property var record
    property string trailingSymbol: "chevron.right"
    property bool showsPresenceLine: false
    readonly property bool connected: record && record.status.kind !== 2

    scale: 1
    opacity: 1
    contentItem: Item {
        implicitHeight: line.implicitHeight + 20
        Row {
            id: line
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            Avatar {
                id: avatar
                anchors.verticalCenter: parent.verticalCenter
                name: row.record ? row.record.name : ""
                size: 44
                showsOnline: row.connected
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: line.width - avatar.width - symbol.width - 28
                spacing: 2
                KitText {
                    objectName: "pickName"
                    width: parent.width
                    text: row.record ? row.record.name : ""
                    font.pixelSize: 16; font.weight: Font.DemiBold
                    // A pseudo is one word: it ends with an ellipsis rather
                    // than break over two lines.
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                KitText {
                    visible: row.showsPresenceLine && row.connected
                    text: "En ligne"
                    font.pixelSize: 13
                    color: VM.jadeBright
                }
            }
            SymbolImage {
                id: symbol
                anchors.verticalCenter: parent.verticalCenter
                name: row.trailingSymbol
                size: row.trailingSymbol === "chevron.right" ? 12 : 14
                font.weight: Font.Bold
                color: row.trailingSymbol === "chevron.right" ? VM.textTertiary : VM.gamesAccent
            }
        }
    }
}
