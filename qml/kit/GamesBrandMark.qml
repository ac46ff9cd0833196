import QtQuick
import Velmorra

// The coral globe and the wordmark, read as "VELMORRA Games".
Item {
    implicitWidth: 32 + 10 + wordmark.width - 36
    implicitHeight: 48
    Accessible.role: Accessible.StaticText
    Accessible.name: "VELMORRA Games"

    Image {
        id: globe
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        source: "qrc:/velmorra/images/GlobeCoral.svg"
        sourceSize: Qt.size(64, 64)
        fillMode: Image.PreserveAspectFit
    }
    Image {
        id: wordmark
        x: 32 + 10 - 20
        anchors.verticalCenter: parent.verticalCenter
        height: 48
        width: implicitWidth > 0 ? implicitWidth * 48 / implicitHeight : 0
        source: "qrc:/velmorra/images/Wordmark.svg"
        sourceSize.height: 96
        fillMode: Image.PreserveAspectFit
    }
}
