import QtQuick
import Velmorra
import Velmorra.Shell

KitText {
    leftPadding: 36
    rightPadding: 36
    text: "En continuant, tu acceptes les Conditions d'utilisation et la Politique de confidentialité d'VELMORRA."
    font.pixelSize: 12
    color: VM.textTertiary
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
}
