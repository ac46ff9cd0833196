import QtQuick
import Velmorra

// Staggered entrance of a block of the welcome page: hidden and 18 pt low
// until `revealed`, then it rises into place 0.08 + 0.07 × index s later.
Item {
    id: reveal
    property bool revealed: false
    property int index: 0
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: reveal.width
        height: reveal.height
        opacity: reveal.revealed ? 1 : 0
        y: reveal.revealed ? 0 : 18
        Behavior on opacity { Spring { response: 0.6; dampingFraction: 0.86; delay: reveal.index * 0.07 + 0.08 } }
        Behavior on y { Spring { response: 0.6; dampingFraction: 0.86; delay: reveal.index * 0.07 + 0.08 } }
    }
}
