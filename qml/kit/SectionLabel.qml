import QtQuick
import Velmorra
import Velmorra.Shell

KitText {
    property string caption

    leftPadding: 24
    rightPadding: 24
    text: caption.toUpperCase()
    font.pixelSize: 11
    font.weight: Font.DemiBold
    font.letterSpacing: 1.3
    color: VM.textSecondary
}
