import QtQuick
import Velmorra
import Velmorra.Shell

// The account sheet as the hub shows it. The hub loads it by its file when
// it opens, so that the sheet's types (and the controls they stand on) load
// only then.
BottomSheet {
    id: sheet
    property var auth
    objectName: "accountSheet"
    detent: "medium"
    AccountSheet {
        objectName: "accountSheetContent"
        anchors.fill: parent
        auth: sheet.auth
        onClose: sheet.close()
    }
}
