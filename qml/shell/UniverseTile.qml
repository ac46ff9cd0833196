import QtQuick
import Velmorra
import Velmorra.Shell

// A compact universe card: symbol at the top, title and tagline at the
// bottom, over a picture that fades into the page towards the bottom.
UniverseCard {
    id: tile
    property string universe
    readonly property var info: Universes.info(universe)

    Image {
        anchors.fill: parent
        objectName: "backdrop"
        source: Art.url(tile.info.backdropImage)
        // Drawn at the size it shows, no larger; Qt adds the screen's pixel
        // ratio to the size of an SVG.
        sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
        fillMode: Image.PreserveAspectCrop
        scale: 0.98
    }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.18) }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.1) }
            GradientStop { position: 0.55; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.7) }
            GradientStop { position: 1; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.97) }
        }
    }
    SymbolImage {
        x: 18
        y: 18
        name: tile.info.symbol
        size: 22
        font.weight: Font.Light
        color: Qt.rgba(1, 1, 1, 0.92)
    }
    Column {
        x: 18
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 18
        width: parent.width - 36
        spacing: 2
        KitText {
            text: tile.info.title
            font.pixelSize: 19
            font.weight: Font.Black
            color: Qt.rgba(1, 1, 1, 0.94)
        }
        KitText {
            objectName: "tagline"
            width: parent.width
            text: tile.info.tagline
            font.pixelSize: 13
            color: Qt.rgba(1, 1, 1, 0.5)
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
        }
    }
}
