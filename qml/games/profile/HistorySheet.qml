import QtQuick
import Velmorra
import Velmorra.Shell

// Every finished match, newest first.
Flickable {
    id: sheet
    objectName: "historySheet"
    property var store
    readonly property var history: store ? store.progress.history : []

    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        width: sheet.width
        bottomPadding: 30
        spacing: 18
        PageTitle { x: 20; topPadding: 30; title: "Historique" }
        KitText {
            objectName: "noHistory"
            visible: sheet.history.length === 0
            width: parent.width
            topPadding: 40
            horizontalAlignment: Text.AlignHCenter
            text: "Tes parties apparaîtront ici."
            font.pixelSize: 15
            color: VM.textSecondary
        }
        LazyGroupCard {
            objectName: "historyList"
            visible: sheet.history.length > 0
            width: parent.width
            scroll: sheet
            rows: sheet.history
            delegate: Item {
                id: historySlot
                required property int index
                required property var modelData
                width: ListView.view.width
                height: historyRow.height
                RowDivider { y: -height; visible: historySlot.index > 0 }
                HistoryRow { id: historyRow; width: parent.width; record: historySlot.modelData }
            }
        }
    }
}
