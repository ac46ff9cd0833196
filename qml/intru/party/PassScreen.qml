import QtQuick
import Velmorra
import Velmorra.Shell

// Hands the phone to one named player, who confirms with their own name.
// Three rings pulse around the avatar, 0.7 s apart, while it shows.
Item {
    id: root
    property string name
    property string caption
    property string progress
    property color tint: VM.gamesAccent
    property bool pulse: false
    signal action()

    Component.onCompleted: pulse = true

    Column {
        anchors.fill: parent
        Item { width: 1; height: Math.max(0, (root.height - body.height - foot.height) / 2) }
        Column {
            id: body
            width: parent.width
            KitText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "PASSE LE TÉLÉPHONE À"
                font.pixelSize: 12
                font.weight: Font.DemiBold
                font.letterSpacing: 1.8
                color: root.tint
            }
            Item {
                width: parent.width
                height: 230
                Repeater {
                    model: 3
                    Rectangle {
                        id: ring
                        required property int index
                        anchors.centerIn: parent
                        width: 110
                        height: 110
                        radius: 55
                        color: "transparent"
                        border.width: 1.5
                        border.color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.5)
                        scale: 0.8
                        opacity: 0.6
                        SequentialAnimation {
                            running: root.pulse
                            PauseAnimation { duration: 700 * ring.index }
                            SequentialAnimation {
                                loops: Animation.Infinite
                                ParallelAnimation {
                                    NumberAnimation { target: ring; property: "scale"; from: 0.8; to: 2.2; duration: 2200; easing.type: Easing.OutQuad }
                                    NumberAnimation { target: ring; property: "opacity"; from: 0.6; to: 0; duration: 2200; easing.type: Easing.OutQuad }
                                }
                            }
                        }
                    }
                }
                Avatar {
                    anchors.centerIn: parent
                    name: root.name
                    size: 104
                }
            }
            KitText {
                objectName: "passName"
                x: 24
                width: parent.width - 48
                height: 44
                text: root.name
                font.pixelSize: 36
                font.weight: Font.Black
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 18
                elide: Text.ElideRight
            }
            Item { width: 1; height: 8 }
            KitText {
                objectName: "passCaption"
                x: 24
                width: parent.width - 48
                text: root.caption
                font.pixelSize: 15
                color: VM.textSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        Item { width: 1; height: Math.max(0, (root.height - body.height - foot.height) / 2) }
        Column {
            id: foot
            width: parent.width
            KitText {
                objectName: "passProgress"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.progress
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: VM.textTertiary
            }
            Item { width: 1; height: 12 }
            PrimaryButton {
                objectName: "pass"
                title: "Je suis " + root.name
                symbol: "hand.raised.fill"
                tint: root.tint
                onClicked: root.action()
            }
        }
    }
}
