import QtQuick
import QtQuick.Controls
import Velmorra

// Where the photo flows open: the platform's file dialog for images, or where
// it has none our full-screen library, the full-screen camera and the
// full-screen crop screen, all over the whole window. Escape cancels the
// library, the camera and the crop as their close and cancel buttons do.
// The file dialog, the library and the camera are read when first opened,
// with the modules under them (Qt Quick Dialogs, Qt's folder model, Qt
// Multimedia): a profile that is only looked at loads none of them.
Item {
    id: cover
    property var store
    property var page

    Connections {
        target: cover.page
        function onLibraryRequested() {
            if (cover.page.nativeFileDialog) {
                fileDialog.active = true
                fileDialog.item.open()
            } else {
                // Made anew at each opening, in the pictures folder again.
                libraryPage.setSource("PhotoLibraryPage.qml", { folder: cover.page.libraryFolder })
                library.open()
            }
        }
        function onCameraRequested() { camera.open() }
    }

    Loader {
        id: fileDialog
        active: false
        source: "PhotoFileDialog.qml"
        // The window this cover is shown in, also when it joins another.
        onLoaded: item.parentWindow = Qt.binding(() => cover.Window.window)
    }
    Connections {
        target: fileDialog.item
        function onAccepted() { cover.page.loadFile(fileDialog.item.selectedFile) }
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
        contentItem: Loader {
            id: libraryPage
            active: library.visible
        }
        Connections {
            target: libraryPage.item
            function onPicked(file) {
                library.close()
                cover.page.loadFile(file)
            }
            function onCancelled() { library.close() }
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
            id: cameraPage
            active: camera.visible
            source: "CameraPage.qml"
        }
        Connections {
            target: cameraPage.item
            function onTaken(path) {
                camera.close()
                cover.page.loadFile(path)
            }
            function onCancelled() { camera.close() }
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
