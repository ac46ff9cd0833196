import QtQuick
import Qt.labs.folderlistmodel
import Velmorra
import Velmorra.Shell
import Velmorra.Profile

// The photo library where the platform has no file dialog of its own: a
// folder's subfolders, then its images newest first. A folder opens, the
// back button goes up to the parent folder, a photo is handed on.
Item {
    id: library
    objectName: "photoLibraryPage"
    property url folder
    signal picked(url file)
    signal cancelled()
    // The folder's path; the model tells no change of its own folder to
    // bindings, so the screen follows this one.
    readonly property string path: decodeURIComponent(String(folder).replace(/^file:\/\//, "")).replace(/(.)\/$/, "$1")

    FolderListModel {
        id: files
        folder: library.folder
        // What the image readers here can read, so that every tile shows its
        // photo and every photo opens; folders are not filtered.
        nameFilters: PhotoFiles.nameFilters
        caseSensitive: false
        showDirsFirst: true
        showDotAndDotDot: false
        sortField: FolderListModel.Time
    }

    Rectangle { anchors.fill: parent; color: "black" }

    Item {
        id: bar
        width: parent.width
        height: 8 + 40 + 4
        CircleGlassButton {
            objectName: "photoLibraryUp"
            x: 20
            y: 8
            visible: library.path !== "/"
            symbol: "chevron.left"
            label: "Dossier parent"
            onClicked: library.folder = files.parentFolder
        }
        KitText {
            objectName: "photoLibraryTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8 + (40 - height) / 2
            width: parent.width - 2 * (20 + 40 + 8)
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: "Choisir dans la pellicule"
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        CircleGlassButton {
            objectName: "photoLibraryClose"
            x: parent.width - 20 - width
            y: 8
            symbol: "xmark"
            label: "Fermer"
            onClicked: library.cancelled()
        }
    }

    KitText {
        id: place
        objectName: "photoLibraryFolder"
        anchors.top: bar.bottom
        anchors.topMargin: 4
        x: 20
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
        text: library.path.substring(library.path.lastIndexOf("/") + 1) || "/"
        font.pixelSize: 14
        color: VM.textSecondary
    }

    ListView {
        id: list
        objectName: "photoLibraryList"
        anchors.top: place.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: files
        delegate: PhotoLibraryRow {
            width: ListView.view.width
            onClicked: {
                if (fileIsDir)
                    library.folder = fileUrl
                else
                    library.picked(fileUrl)
            }
        }
    }

    KitText {
        objectName: "photoLibraryEmpty"
        anchors.centerIn: list
        visible: files.status === FolderListModel.Ready && files.count === 0
        text: "Aucune photo dans ce dossier."
        font.pixelSize: 15
        color: VM.textSecondary
    }
}
