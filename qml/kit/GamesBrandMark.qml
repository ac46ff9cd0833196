import QtQuick
import Velmorra
import Velmorra.Shell

// The globe and the wordmark, read as one label. The wordmark sits 48 pt
// high, pulled 20 pt over the globe's spacing and 16 pt past its own end;
// offered less room than it needs, it scales down to fit.
Item {
    id: mark
    property url globe: Art.url("GlobeCoral")
    property string label: "VELMORRA Games"
    property real availableWidth: Infinity

    readonly property real wordmarkWidth: {
        const natural = wordmark.implicitHeight > 0 ? wordmark.implicitWidth * 48 / wordmark.implicitHeight : 0
        return Math.max(0, Math.min(natural, availableWidth - 32 - 10 + 20 + 16))
    }

    implicitWidth: 32 + 10 - 20 + wordmarkWidth - 16
    implicitHeight: 48
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        source: mark.globe
        sourceSize: Qt.size(64, 64)
        fillMode: Image.PreserveAspectFit
    }
    Image {
        id: wordmark
        objectName: "wordmark"
        x: 32 + 10 - 20
        anchors.verticalCenter: parent.verticalCenter
        width: mark.wordmarkWidth
        height: 48
        source: Art.url("Wordmark")
        sourceSize.height: 96
        fillMode: Image.PreserveAspectFit
    }
}
