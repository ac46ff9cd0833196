import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Friends

// One activity entry: the friend's name in bold then the text, its time,
// and the GG button.
Item {
    id: row
    property var item
    property var store
    property var actions

    readonly property bool clapped: store ? store.reacted.indexOf(item.id) >= 0 : false
    readonly property int shown: item.baseCount + (clapped ? 1 : 0)

    implicitHeight: Math.max(42, texts.implicitHeight) + 24

    Avatar { x: 16; anchors.verticalCenter: parent.verticalCenter; name: row.item.name; size: 42 }
    Column {
        id: texts
        x: 16 + 42 + 14
        width: parent.width - x - 16 - gg.width - 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        KitText {
            objectName: "feedSentence"
            width: parent.width
            wrapMode: Text.Wrap
            // Escaped runs: nothing the server or a pseudo holds becomes markup.
            textFormat: Text.StyledText
            font.family: "Inter"
            font.pixelSize: 15
            color: Qt.rgba(1, 1, 1, 0.92)
            text: Friends.feedSentence(row.item.name, row.item.text, font, width)
        }
        KitText { objectName: "feedTime"; text: Friends.ago(row.item.date, Minute.now); font.pixelSize: 12; color: VM.textTertiary }
    }
    KeyboardPressable {
        id: gg
        objectName: "gg_" + row.item.id
        ringRadius: height / 2
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: row.clapped ? "Retirer ton GG" : "Dire GG"
        onClicked: row.actions.toggleReaction(row.item.id)
        contentItem: Item {
            implicitWidth: ggRow.implicitWidth + 22
            implicitHeight: 32
            Rectangle { anchors.fill: parent; radius: height / 2; color: row.clapped ? VM.gamesAccent : VM.surfaceHigh }
            Row {
                id: ggRow
                anchors.centerIn: parent
                spacing: 5
                readonly property color ink: row.clapped ? VM.bg : Qt.rgba(1, 1, 1, 0.8)
                SymbolImage { name: row.clapped ? "hands.clap.fill" : "hands.clap"; size: 13; font.weight: Font.DemiBold; color: ggRow.ink; anchors.verticalCenter: parent.verticalCenter }
                CountingText { objectName: "ggCount"; value: row.shown; font.pixelSize: 13; font.weight: Font.DemiBold; color: ggRow.ink }
            }
        }
    }
}
