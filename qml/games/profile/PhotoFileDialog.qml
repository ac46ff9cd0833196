import QtQuick
import QtQuick.Dialogs
import Velmorra.Profile

// The platform's file dialog for the photos it can read.
FileDialog {
    objectName: "photoFileDialog"
    title: "Choisir dans la pellicule"
    nameFilters: ["Images (" + PhotoFiles.nameFilters.join(" ") + ")"]
}
