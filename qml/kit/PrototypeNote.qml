import QtQuick
import Velmorra
import Velmorra.Shell

KitText {
    topPadding: 4
    text: "Version de test VELMORRA"
    font.pixelSize: 12
    color: VM.textTertiary
    horizontalAlignment: Text.AlignHCenter
}
