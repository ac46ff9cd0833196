import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// Everything drawn above the table, one layer per effect, each shown while
// the screen model lists it and ordered by its z. Effects keyed by their id
// are created afresh for every new effect; leaving copies run their exit.
// Layers that take no touches are plain items.
Item {
    id: overlays
    property UnoGameModel game
    property string exitLabel
    readonly property var engine: game.engine
    readonly property var layers: game.layers
    readonly property real w: width
    readonly property real h: height

    function has(name) { return layers.indexOf(name) >= 0 }
    function idOf(value) { return value && value.id !== undefined ? String(value.id) : "" }

    Presence {
        objectName: "layer.banner"
        anchors.fill: parent
        z: 5
        when: overlays.has("banner")
        key: overlays.engine.banner
        fromScale: 0.92
        component: Item {
            Rectangle {
                objectName: "banner"
                x: overlays.w / 2 - width / 2
                y: 130 - height / 2
                width: bannerText.implicitWidth + 32
                height: 34
                radius: 17
                color: Qt.rgba(1, 1, 1, 0.11)
                KitText {
                    id: bannerText
                    anchors.centerIn: parent
                    text: overlays.engine.banner
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Presence {
        objectName: "layer.one"
        anchors.fill: parent
        z: 6
        when: overlays.has("one")
        key: overlays.idOf(overlays.engine.oneFx)
        component: UnoOneFlash {
            x: overlays.w / 2
            y: overlays.h * 0.52
            Component.onCompleted: {
                name = overlays.game.oneName
                isMe = !!overlays.engine.oneFx && overlays.engine.oneFx.seat === 0
            }
        }
    }

    Presence {
        objectName: "layer.burst"
        anchors.fill: parent
        z: 4
        when: overlays.has("burst")
        key: overlays.idOf(overlays.engine.burst)
        fromScale: 0.4
        component: UnoBurstView {
            x: overlays.w / 2 - width / 2
            y: overlays.h * 0.52 - height / 2
            Component.onCompleted: record = overlays.engine.burst
        }
    }

    Presence {
        objectName: "layer.penalty"
        anchors.fill: parent
        z: 4
        when: overlays.has("penalty")
        key: overlays.idOf(overlays.engine.penaltyFx)
        fade: false
        enterMs: 0
        exitMs: 0
        component: Item {
            UnoPenaltyVignette { anchors.fill: parent }
            UnoPenaltyBadge {
                scale: 1.5
                x: overlays.w / 2 - width / 2
                y: overlays.h - 150 - height / 2
                Component.onCompleted: fx = overlays.engine.penaltyFx
            }
        }
    }

    UnoReactionLayer {
        objectName: "layer.reactions"
        anchors.fill: parent
        z: 5
        reactions: overlays.engine.reactions
        point: seat => overlays.game.seatAnchor(seat)
    }

    Presence {
        objectName: "layer.reactionPicker"
        anchors.fill: parent
        z: 6
        when: overlays.has("reactionPicker")
        key: overlays.game.pickerSeat
        fromScale: 0.96
        component: UnoReactionPicker {
            name: overlays.game.pickerName
            onPicked: id => overlays.game.sendReaction(id)
            onClosed: overlays.game.closePicker()
        }
    }

    Presence {
        objectName: "layer.colorPicker"
        anchors.fill: parent
        z: 6
        when: overlays.has("colorPicker")
        component: UnoColorPicker { game: overlays.game }
    }

    Presence {
        objectName: "layer.verdict"
        anchors.fill: parent
        z: 7
        when: overlays.has("verdict")
        key: overlays.idOf(overlays.engine.verdict)
        fromScale: 0.97
        component: UnoVerdictOverlay {
            engine: overlays.engine
            current: overlays.engine.verdict
            Component.onCompleted: verdict = overlays.engine.verdict
        }
    }

    Presence {
        objectName: "layer.heist"
        anchors.fill: parent
        z: 6
        when: overlays.has("heist")
        fromScale: 0.96
        component: UnoHeistOverlay {
            engine: overlays.engine
            live: overlays.engine.heistOffer
        }
    }

    Presence {
        objectName: "layer.duel"
        anchors.fill: parent
        z: 6
        when: overlays.has("duel")
        key: overlays.idOf(overlays.engine.duel)
        component: UnoDuelOverlay {
            engine: overlays.engine
            current: overlays.engine.duel
            Component.onCompleted: duel = overlays.engine.duel
        }
    }

    Presence {
        objectName: "layer.intro"
        anchors.fill: parent
        z: 6
        when: overlays.has("intro")
        fromScale: 0.9
        transformOrigin: Item.TopRight
        component: Item {
            UnoOriginalsIntro {
                objectName: "originalsIntro"
                rules: overlays.engine.rules
                x: overlays.w - 66 - 135 - width / 2
                y: 112 - height / 2
                onClosed: overlays.game.closeIntro()
            }
        }
    }

    Presence {
        objectName: "layer.specials"
        anchors.fill: parent
        z: 7
        when: overlays.has("specials")
        fromScale: 0.97
        component: UnoSpecialsPanel {
            engine: overlays.engine
            onClosed: overlays.game.showSpecials = false
        }
    }

    Presence {
        objectName: "layer.roundOver"
        anchors.fill: parent
        z: 7
        when: overlays.has("roundOver")
        component: UnoRoundOverCard { game: overlays.game }
    }

    Presence {
        objectName: "layer.matchOver"
        anchors.fill: parent
        z: 8
        when: overlays.has("matchOver")
        component: UnoMatchOverCard { game: overlays.game; exitLabel: overlays.exitLabel }
    }

    Presence {
        objectName: "layer.rules"
        anchors.fill: parent
        z: 9
        when: overlays.has("rules")
        component: UnoRulesSheet { game: overlays.game }
    }
}
