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
        component: UnoLayerPlaceholder {
            text: "ONE ! " + overlays.game.oneName
            x: overlays.w / 2 - width / 2
            y: overlays.h * 0.52 - height / 2
        }
    }

    Presence {
        objectName: "layer.burst"
        anchors.fill: parent
        z: 4
        when: overlays.has("burst")
        key: overlays.idOf(overlays.engine.burst)
        fromScale: 0.4
        component: UnoLayerPlaceholder {
            text: overlays.engine.burst ? overlays.engine.burst.text : ""
            x: overlays.w / 2 - width / 2
            y: overlays.h * 0.52 - height / 2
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
        component: UnoLayerPlaceholder {
            text: overlays.engine.penaltyFx ? "+" + overlays.engine.penaltyFx.count : ""
            scale: 1.5
            x: overlays.w / 2 - width / 2
            y: overlays.h - 150 - height / 2
        }
    }

    UnoReactionMarks {
        objectName: "layer.reactions"
        anchors.fill: parent
        z: 5
        game: overlays.game
    }

    Presence {
        objectName: "layer.reactionPicker"
        anchors.fill: parent
        z: 6
        when: overlays.has("reactionPicker")
        key: overlays.game.pickerSeat
        fromScale: 0.96
        component: UnoPlainPanel {
            title: overlays.game.pickerName
            actions: [{ label: "Claque", value: "slap" }, { label: "🔥", value: "fire" }]
            onPicked: value => overlays.game.sendReaction(value)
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
        component: UnoPlainPanel { title: "Verdict" }
    }

    Presence {
        objectName: "layer.heist"
        anchors.fill: parent
        z: 6
        when: overlays.has("heist")
        fromScale: 0.96
        component: UnoPlainPanel { title: "Braquage" }
    }

    Presence {
        objectName: "layer.duel"
        anchors.fill: parent
        z: 6
        when: overlays.has("duel")
        key: overlays.idOf(overlays.engine.duel)
        component: UnoPlainPanel { title: "Duel" }
    }

    Presence {
        objectName: "layer.intro"
        anchors.fill: parent
        z: 6
        when: overlays.has("intro")
        fromScale: 0.9
        transformOrigin: Item.TopRight
        component: Item {
            UnoLayerPlaceholder {
                text: "Originals"
                x: overlays.w - 66 - 135 - width / 2
                y: 112 - height / 2
                TapHandler { onTapped: overlays.game.closeIntro() }
            }
        }
    }

    Presence {
        objectName: "layer.specials"
        anchors.fill: parent
        z: 7
        when: overlays.has("specials")
        fromScale: 0.97
        component: UnoPlainPanel {
            title: "Coups spéciaux"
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
