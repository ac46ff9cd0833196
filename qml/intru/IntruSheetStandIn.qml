import QtQuick
import Velmorra
import Velmorra.Shell

// A plain list under a title, in a sheet.
Column {
    id: sheet
    property string title
    property var lines: []
    padding: 24
    spacing: 10
    KitText { text: sheet.title; font.pixelSize: 22; font.weight: Font.Black }
    Repeater {
        model: sheet.lines
        KitText {
            required property string modelData
            text: modelData
            font.pixelSize: 15
            color: VM.textSecondary
        }
    }
}
