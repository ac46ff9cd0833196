import QtQuick
import Velmorra
import Velmorra.Shell

// The floating notice: the message on a capsule, wrapped and centred. It
// floats over page titles, so the capsule is solid.
Item {
    id: toast
    property string message

    implicitHeight: label.implicitHeight + 24

    SolidSurface {
        x: 20
        width: parent.width - 40
        height: parent.height
        radius: height / 2
    }
    KitText {
        id: label
        objectName: "toastText"
        x: 20 + 18
        y: 12
        width: parent.width - 40 - 36
        text: toast.message
        font.pixelSize: 14
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
