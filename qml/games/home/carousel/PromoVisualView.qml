import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Uno

// The artwork behind a promo card, by its visual: the hero picture, the
// card fan on the table felt, the rings of the original game, or the
// friends emblem. `friends` is for the friends emblem.
Item {
    id: visual
    property string kind
    property var friends

    clip: true

    Component {
        id: knight
        Image {
            source: Art.url("heroGames")
            sourceSize: Qt.size(Math.ceil(visual.width * 1.25), Math.ceil(visual.height * 1.25))
            fillMode: Image.PreserveAspectCrop
            // Mirrored, then grown by a quarter from the middle of the
            // leading edge.
            transform: [
                Scale { origin.x: visual.width / 2; xScale: -1 },
                Scale { origin.y: visual.height / 2; xScale: 1.25; yScale: 1.25 }
            ]
        }
    }
    Component {
        id: rings
        Image {
            source: Art.url("telluraRings")
            sourceSize: Qt.size(Math.ceil(visual.width * 1.3), Math.ceil(visual.height * 1.3))
            fillMode: Image.PreserveAspectCrop
            transform: [
                Scale { origin.x: visual.width; origin.y: visual.height / 2; xScale: 1.3; yScale: 1.3 },
                Translate { x: visual.width * 0.18 }
            ]
        }
    }
    Component {
        id: unoCards
        Item {
            UnoTableBackground { anchors.fill: parent }
            UnoFan {
                objectName: "unoFan"
                x: visual.width * 0.74
                y: visual.height * 0.56
            }
        }
    }
    Component {
        id: friendsArt
        Rectangle {
            color: VM.bg
            RadialGlow {
                anchors.fill: parent
                centerX: 0.82
                centerY: 0.35
                radius: 260
                stops: [[0, VM.gamesAccent, 0.28], [0.5, VM.gamesAccent, 0.06], [1, VM.bg, 1]]
            }
            FriendsCluster {
                objectName: "friendsCluster"
                x: visual.width * 0.76
                y: visual.height * 0.34
                friends: visual.friends
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: ({ knight: knight, rings: rings, unoCards: unoCards, friends: friendsArt })[visual.kind] || null
    }
}
