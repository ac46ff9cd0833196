import QtQuick
import Velmorra
import QtQuick.Templates as T

// A button that shrinks to 0.97 and dims to 0.9 while pressed, easing out
// over 0.15 s both ways. Its content is `contentItem`.
T.AbstractButton {
    id: button
    padding: 0
    background: null
    focusPolicy: Qt.NoFocus
    implicitWidth: contentItem ? contentItem.implicitWidth : 0
    implicitHeight: contentItem ? contentItem.implicitHeight : 0

    scale: down ? 0.97 : 1
    opacity: down ? 0.9 : 1
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
}
