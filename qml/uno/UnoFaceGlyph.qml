import QtQuick
import Velmorra
import Velmorra.Uno

// The mark of a card face, in the middle (large, with a shadow) or in a
// corner (small, flat). `look` is the card's UnoCardLook, `w` the card's
// width.
Item {
    id: glyph
    property var look
    property real w: 100
    property bool corner: false

    readonly property real c: w * 0.17
    readonly property string kind: look ? look.kind : ""
    readonly property bool shadowed: !corner && kind !== "wild" && kind !== "wildDrawFour"

    implicitWidth: content.item ? content.item.implicitWidth : 0
    implicitHeight: content.item ? content.item.implicitHeight : 0

    layer.enabled: shadowed
    layer.effect: KitShadow {
        color: Qt.rgba(0, 0, 0, 0.35)
        sigma: 2
        verticalOffset: 2
    }

    Loader {
        id: content
        anchors.centerIn: parent
        sourceComponent: {
            switch (glyph.kind) {
            case "skip":
            case "reverse": return symbolMark
            case "wild": return wheelMark
            case "wildDrawFour": return glyph.corner ? textMark : wildFourMark
            default: return textMark
            }
        }
    }

    Component {
        id: textMark
        KitText {
            objectName: "faceText"
            readonly property real scaleOf: glyph.kind === "number" ? 1 : 0.9
            text: glyph.look ? glyph.look.text : ""
            font.pixelSize: glyph.corner ? glyph.c * scaleOf
                                         : glyph.w * (glyph.kind === "number" ? 0.5 : 0.36)
            font.weight: glyph.corner ? Font.ExtraBold : Font.Black
            font.underline: glyph.look ? glyph.look.underlined : false
        }
    }
    Component {
        id: symbolMark
        SymbolImage {
            readonly property bool skip: glyph.kind === "skip"
            name: skip ? "nosign" : "arrow.triangle.2.circlepath"
            size: glyph.corner ? glyph.c * (skip ? 0.85 : 0.8) : glyph.w * (skip ? 0.4 : 0.38)
            font.weight: Font.Bold
        }
    }
    Component {
        id: wheelMark
        UnoColorWheel { size: glyph.corner ? glyph.c : glyph.w * 0.64 }
    }
    Component {
        id: wildFourMark
        Column {
            spacing: glyph.w * 0.045
            UnoColorWheel {
                anchors.horizontalCenter: parent.horizontalCenter
                size: glyph.w * 0.5
            }
            KitText {
                objectName: "faceText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "+4"
                font.pixelSize: glyph.w * 0.3
                font.weight: Font.Black
                layer.enabled: true
                layer.effect: KitShadow {
                    color: Qt.rgba(0, 0, 0, 0.55)
                    sigma: 3
                    verticalOffset: 2
                }
            }
        }
    }
}
