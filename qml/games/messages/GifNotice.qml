import QtQuick
import Velmorra
import Velmorra.Shell

// A centred notice in the GIF grid's place: symbol, title and detail.
Column {
    id: notice
    property string symbol
    property string title
    property string detail

    spacing: 10
    topPadding: 40
    SymbolImage {
        anchors.horizontalCenter: parent.horizontalCenter
        name: notice.symbol; size: 32; font.weight: Font.Thin; color: VM.gamesAccent
    }
    KitText {
        objectName: "gifNoticeTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: notice.title
        font.pixelSize: 17; font.weight: Font.DemiBold
    }
    KitText {
        x: 36
        width: parent.width - 72
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: notice.detail
        font.pixelSize: 14; color: VM.textSecondary
    }
}
