import QtQuick
import Velmorra

// Entrance of a hub block: hidden and 24 pt low until `revealed`, then it
// springs into place 0.12 + 0.08 × index s later (the same delay backwards).
Item {
    id: cascade
    property bool revealed: false
    property int index: 0
    default property alias content: holder.data

    Item {
        id: holder
        width: cascade.width
        height: cascade.height
        opacity: cascade.revealed ? 1 : 0
        y: cascade.revealed ? 0 : 24
        Behavior on opacity { Spring { response: 0.6; dampingFraction: 0.86; delay: 0.12 + 0.08 * cascade.index } }
        Behavior on y { Spring { response: 0.6; dampingFraction: 0.86; delay: 0.12 + 0.08 * cascade.index } }
    }
}
