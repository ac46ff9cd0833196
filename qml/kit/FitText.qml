import QtQuick
import Velmorra

// Text that first shrinks, down to `minimumScale` of its size, to fit its
// width in at most `maximumLineCount` lines (and its height, when set), and
// is cut only past that. Lines break between words, never inside one: a
// word too long for the line makes the text smaller instead of being split.
KitText {
    property real minimumScale: 1

    wrapMode: Text.WordWrap
    elide: Text.ElideRight
    fontSizeMode: Text.Fit
    minimumPixelSize: Math.floor(font.pixelSize * minimumScale)
}
