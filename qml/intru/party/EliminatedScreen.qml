import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Intru

// The table watches an eliminated player's role being revealed. From 1.9 s
// the role lines and the button arrive, with confetti for a non-civil; the
// button does nothing before.
Item {
    id: root
    property var game
    property int index: -1

    IntruPartyEliminationModel {
        id: elimination
        game: root.game
        index: root.index
    }
    Component.onCompleted: elimination.start()

    readonly property color roleTint: IntruDraw.role(elimination.role).tint

    Column {
        anchors.fill: parent
        readonly property real gap: Math.max(10, (height - body.height - button.height) / 2)
        Item { width: 1; height: parent.gap }
        Column {
            id: body
            width: parent.width
            // The effect is an item of its own: as the avatar's layer effect,
            // inside this screen's sliding container, the disc came out
            // shifted down and cut flat at its top.
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 76
                height: 76
                Avatar {
                    id: eliminatedAvatar
                    name: elimination.name
                    size: 76
                    visible: false
                }
                KitDesaturate {
                    anchors.fill: eliminatedAvatar
                    source: eliminatedAvatar
                    desaturation: 0.8
                }
            }
            Item { width: 1; height: 12 }
            KitText {
                objectName: "eliminatedHeadline"
                x: 24
                width: parent.width - 48
                text: elimination.headline
                font.pixelSize: 24
                font.weight: Font.Black
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: 22 }
            Column {
                objectName: "roleLines"
                width: parent.width
                spacing: 6
                opacity: elimination.told ? 1 : 0
                scale: elimination.told ? 1 : 0.85
                Behavior on opacity { Spring { response: 0.45; dampingFraction: 0.7 } }
                Behavior on scale { Spring { response: 0.45; dampingFraction: 0.7 } }
                IntruRoleChip {
                    anchors.horizontalCenter: parent.horizontalCenter
                    role: elimination.role
                    large: true
                }
                KitText {
                    objectName: "roleSentence"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: elimination.sentence
                    font.pixelSize: 19
                    font.weight: Font.ExtraBold
                    color: root.roleTint
                }
                KitText {
                    objectName: "roleWord"
                    visible: elimination.wordLine.length > 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: elimination.wordLine
                    font.pixelSize: 14
                    color: VM.textSecondary
                }
            }
        }
        Item { width: 1; height: parent.gap }
        PrimaryButton {
            id: button
            objectName: "afterElimination"
            title: elimination.lastChance ? "Sa dernière chance" : "Continuer"
            symbol: elimination.lastChance ? "bolt.heart.fill" : "arrow.right"
            tint: elimination.lastChance ? Qt.rgba(154 / 255, 139 / 255, 1, 1) : VM.gamesAccent
            enabled: elimination.told
            opacity: elimination.told ? 1 : 0
            Behavior on opacity { Spring { response: 0.45; dampingFraction: 0.7 } }
            onClicked: elimination.proceed()
        }
    }

    Loader {
        objectName: "confetti"
        anchors.fill: parent
        active: elimination.confetti
        sourceComponent: IntruConfetti { colors: [root.roleTint, VM.gamesAccent, "white"] }
    }
}
