import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Velmorra
import Velmorra.Profile

// Where the photo flows open: the platform's file dialog for images, or where
// it has none our full-screen library, the full-screen camera and the
// full-screen crop screen, all over the whole window. Escape cancels the
// library, the camera and the crop as their close and cancel buttons do.
Item {
    id: cover
    property var store
    property var page

    Connections {
        target: cover.page
        function onLibraryRequested() {
            if (cover.page.nativeFileDialog)
                fileDialog.open()
            else
                library.open()
        }
        function onCameraRequested() { camera.open() }
    }

    FileDialog {
        id: fileDialog
        objectName: "photoFileDialog"
        title: "Choisir dans la pellicule"
        // The window this cover is shown in, also when it joins one after creation.
        parentWindow: cover.Window.window
        nameFilters: ["Images (" + PhotoFiles.nameFilters.join(" ") + ")"]
        onAccepted: cover.page.loadFile(selectedFile)
    }

    KeyboardPopup {
        id: library
        objectName: "libraryCover"
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        closePolicy: Popup.NoAutoClose
        padding: 0
        background: Rectangle { color: "black" }
        Shortcut {
            sequences: [StandardKey.Cancel]
            enabled: library.visible
            onActivated: library.close()
        }
        // Made anew at each opening, in the pictures folder again.
        contentItem: Loader {
            active: library.visible
            sourceComponent: PhotoLibraryPage {
                folder: cover.page.libraryFolder
                onPicked: file => {
                    library.close()
                    cover.page.loadFile(file)
                }
                onCancelled: library.close()
            }
        }
    }

    KeyboardPopup {
        id: camera
        objectName: "cameraCover"
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        closePolicy: Popup.NoAutoClose
        padding: 0
        background: Rectangle { color: "black" }
        // Escape cancels, as the cover's cancel button does.
        Shortcut {
            sequences: [StandardKey.Cancel]
            enabled: camera.visible
            onActivated: camera.close()
        }
        contentItem: Loader {
            active: camera.visible
            sourceComponent: CameraPage {
                onTaken: path => {
                    camera.close()
                    cover.page.loadFile(path)
                }
                onCancelled: camera.close()
            }
        }
    }

    KeyboardPopup {
        id: crop
        objectName: "cropCover"
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        visible: cover.page ? cover.page.cropping : false
        modal: true
        closePolicy: Popup.NoAutoClose
        padding: 0
        background: Rectangle { color: "black" }
        Shortcut {
            sequences: [StandardKey.Cancel]
            enabled: crop.visible
            onActivated: cover.page.cancelCrop()
        }
        contentItem: PhotoCropView {
            model: cover.page ? cover.page.crop : null
            onConfirm: cover.page.confirmCrop()
            onCancel: cover.page.cancelCrop()
        }
    }
}
