import QtQuick
import Velmorra
import Velmorra.Shell

// A read-only row of the form: label and value, the value shrinking to 70 %
// before it is cut.
Item {
    id: row
    property string label
    property string value

    height: 54
    Row {
        x: 18
        width: parent.width - 36
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        KitText { width: 104; text: row.label; font.pixelSize: 15; color: VM.textSecondary }
        KitText {
            objectName: "fixed_" + row.label
            width: parent.width - 104 - 12
            text: row.value
            font.pixelSize: 16
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.9)
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            elide: Text.ElideRight
        }
    }
}
