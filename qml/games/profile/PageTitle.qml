import QtQuick
import Velmorra
import Velmorra.Shell

// A page's title followed by its full stop in the games accent.
Row {
    property string title
    property real size: 28
}
