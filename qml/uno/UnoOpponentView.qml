import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The badge of one opponent seat: a small fan of card backs for the count,
// the avatar with its marks (last card, doubted, react) and the name with
// one status line, on a plate lit in the accent colour on the seat's turn
// and in the danger colour while a penalty lands on it.
Item {
    id: badge
    property string name
    property int count: 0
    property bool active: false
    property bool catchable: false
    property bool doubted: false
    property int penalty: 0
    // The engine's penalty mark on this seat and its id, empty when none.
    property var penaltyFx
    property string penaltyKey
    property string status
    // 0 neutral, 1 accent, 2 danger
    property int statusTone: 0
    property bool statusHeavy: false
    property string mark
    property string accessibleName

    readonly property bool punished: penalty > 0
    readonly property color tint: punished ? VM.danger : VM.gamesAccent
    readonly property bool lit: punished || active
    readonly property int shown: Math.min(count, 7)

    implicitWidth: column.width + 24
    implicitHeight: column.height + 14
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName

    KitRectangularGlow {
        anchors.fill: plate
        glowRadius: Blur.reach(12)
        cornerRadius: 20 + glowRadius
        color: badge.tint
        opacity: badge.lit ? 0.3 : 0
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
    }
    Rectangle {
        id: plate
        anchors.fill: parent
        radius: 20
        color: badge.punished ? Qt.rgba(VM.danger.r, VM.danger.g, VM.danger.b, 0.14)
             : badge.active ? Qt.rgba(VM.gamesAccent.r, VM.gamesAccent.g, VM.gamesAccent.b, 0.09)
             : "transparent"
        border.width: 1
        border.color: badge.lit ? Qt.rgba(badge.tint.r, badge.tint.g, badge.tint.b, 0.5) : "transparent"
        Behavior on color { ColorAnimation { duration: 300; easing.type: Easing.OutCubic } }
    }

    Column {
        id: column
        x: 12
        y: 7
        spacing: 6
        Item {
            objectName: "opponentFan"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 110
            height: 52
            Repeater {
                model: badge.shown
                delegate: UnoCardView {
                    required property int index
                    readonly property real d: index - (badge.shown - 1) / 2
                    card: null
                    faceUp: false
                    width: 32
                    x: parent.width / 2 - width / 2 + d * 11
                    y: Math.abs(d) * 1.6 + 2
                    transformOrigin: Item.Bottom
                    rotation: d * 6.5
                    Behavior on x { SpringAnimation { spring: 3; damping: 0.3 } }
                    Behavior on rotation { SpringAnimation { spring: 3; damping: 0.3 } }
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 9
            Item {
                width: 38
                height: 38
                Avatar {
                    anchors.fill: parent
                    name: badge.name
                    size: 38
                }
                Rectangle {
                    objectName: "opponentTurnRing"
                    anchors.fill: parent
                    radius: width / 2
                    scale: 1.18
                    color: "transparent"
                    border.width: 2
                    border.color: badge.tint
                    opacity: badge.lit ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                }
                Rectangle {
                    objectName: "opponentLastCard"
                    visible: badge.mark !== ""
                    x: parent.width - width / 2 + 5 - 4
                    y: -height / 2 - 5 + 4
                    width: 18
                    height: 18
                    radius: 9
                    color: badge.catchable ? VM.danger : VM.gamesAccent
                    KitText {
                        anchors.centerIn: parent
                        text: badge.mark
                        font.pixelSize: 11
                        font.weight: Font.Black
                        color: VM.bg
                    }
                }
                Rectangle {
                    objectName: "opponentDoubted"
                    x: -width / 2 - 6 + 5
                    y: -height / 2 - 6 + 5
                    width: 20
                    height: 20
                    radius: 10
                    color: VM.danger
                    scale: badge.doubted ? 1 : 0.00001
                    opacity: badge.doubted ? 1 : 0
                    Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    SymbolImage {
                        anchors.centerIn: parent
                        name: "theatermasks.fill"
                        size: 10
                        font.weight: Font.Bold
                    }
                }
                Rectangle {
                    x: parent.width - width / 2 + 4 - 4
                    y: parent.height - height / 2 + 4 - 4
                    width: 16
                    height: 16
                    radius: 8
                    color: Qt.rgba(0, 0, 0, 0.6)
                    border.width: 0.8
                    border.color: Qt.rgba(1, 1, 1, 0.25)
                    SymbolImage {
                        anchors.centerIn: parent
                        name: "face.smiling"
                        size: 9
                        font.weight: Font.Bold
                        opacity: 0.9
                    }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                KitText {
                    objectName: "opponentName"
                    width: Math.min(implicitWidth, 62)
                    elide: Text.ElideRight
                    text: badge.name
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                KitText {
                    objectName: "opponentStatus"
                    text: badge.status
                    font.pixelSize: 12
                    font.weight: badge.statusHeavy ? Font.Black : Font.Normal
                    color: badge.statusTone === 2 ? VM.danger : badge.statusTone === 1 ? VM.gamesAccent : VM.textSecondary
                }
            }
        }
    }

    // Every new mark builds a new badge, which plays its rise from the start.
    Presence {
        objectName: "opponentPenalty"
        anchors.fill: parent
        when: badge.penaltyKey !== ""
        key: badge.penaltyKey
        fade: false
        enterMs: 0
        exitMs: 0
        component: Item {
            UnoPenaltyBadge {
                objectName: "opponentPenaltyBadge"
                x: badge.width / 2 - width / 2
                y: 30
                Component.onCompleted: fx = badge.penaltyFx
            }
        }
    }
}
