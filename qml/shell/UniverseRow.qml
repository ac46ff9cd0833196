import QtQuick
import Velmorra
import Velmorra.Shell

// A wide universe card: symbol, title and tagline on the leading side over a
// picture that shows on the trailing side.
UniverseCard {
    id: row
    property string universe
    readonly property var info: Universes.info(universe)

    Item {
        anchors.fill: parent
        clip: true
        Image {
            width: parent.width
            height: parent.height
            objectName: "backdrop"
            source: Art.url(row.info.backdropImage)
            // Drawn at the size it shows once zoomed, no larger; Qt adds the
            // screen's pixel ratio to the size of an SVG.
            sourceSize: Qt.size(Math.ceil(width * row.info.rowZoom), Math.ceil(height * row.info.rowZoom))
            fillMode: Image.PreserveAspectCrop
            transform: [
                Scale { origin.x: row.width / 2; xScale: row.info.rowMirrored ? -1 : 1 },
                Scale { origin.x: 0; origin.y: row.height / 2; xScale: row.info.rowZoom; yScale: row.info.rowZoom }
            ]
        }
    }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.2) }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.97) }
            GradientStop { position: 0.38; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.78) }
            GradientStop { position: 0.78; color: Qt.rgba(VM.bg.r, VM.bg.g, VM.bg.b, 0.12) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Row {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            name: row.info.symbol
            size: 23
            font.weight: Font.Light
            color: Qt.rgba(1, 1, 1, 0.92)
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            KitText {
                text: row.info.title
                font.pixelSize: 22
                font.weight: Font.Black
                color: Qt.rgba(1, 1, 1, 0.94)
            }
            KitText {
                text: row.info.tagline
                font.pixelSize: 14
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
    }
}
