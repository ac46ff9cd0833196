import QtQuick
import Velmorra

// A titled group of the settings: its caption over a card of rows.
Column {
    property string title
    default property alias rows: card.rows
    width: parent ? parent.width : 0
    spacing: 10
    SectionLabel { caption: parent.title }
    GroupCard { id: card; width: parent.width }
}
