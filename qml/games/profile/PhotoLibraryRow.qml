import QtQuick
import Velmorra
import Velmorra.Shell

// A row of the photo library: a folder to open, or a photo to pick with its
// thumbnail, read off the interface thread at twice the size it is drawn so
// that a folder of large photos scrolls smoothly, and turned upright as the
// photo's EXIF data says, as the crop screen shows it; the name over the date.
KeyboardPressable {
    id: row
    required property int index
    required property string fileName
    required property url fileUrl
    required property date fileModified
    required property bool fileIsDir

    objectName: "photoLibraryRow" + index
    height: 72
    Accessible.name: fileName

    contentItem: Item {
        Rectangle {
            id: tile
            x: 20
            y: 8
            width: 56
            height: 56
            radius: row.fileIsDir ? 12 : 0
            color: VM.surfaceHigh
            clip: true
            Image {
                anchors.fill: parent
                visible: !row.fileIsDir
                source: row.fileIsDir ? "" : row.fileUrl
                asynchronous: true
                autoTransform: true
                sourceSize: Qt.size(2 * tile.width, 2 * tile.height)
                fillMode: Image.PreserveAspectCrop
            }
            // A folder, drawn: its tab over its body.
            Item {
                anchors.centerIn: parent
                visible: row.fileIsDir
                width: 28
                height: 22
                Rectangle { width: 12; height: 8; radius: 2; color: VM.jadeBright }
                Rectangle { y: 4; width: 28; height: 18; radius: 3; color: VM.jade }
            }
        }
        Column {
            x: tile.x + tile.width + 14
            anchors.verticalCenter: tile.verticalCenter
            width: parent.width - x - (row.fileIsDir ? 20 + 20 + 8 : 20)
            spacing: 3
            KitText {
                width: parent.width
                elide: Text.ElideMiddle
                text: row.fileName
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            KitText {
                width: parent.width
                elide: Text.ElideRight
                text: row.fileIsDir ? "Dossier" : row.fileModified.toLocaleDateString(Qt.locale("fr_FR"), "d MMMM yyyy")
                font.pixelSize: 13
                color: VM.textSecondary
            }
        }
        SymbolImage {
            x: parent.width - 20 - width
            anchors.verticalCenter: tile.verticalCenter
            visible: row.fileIsDir
            name: "chevron.right"
            size: 15
            color: VM.textTertiary
        }
    }
}
