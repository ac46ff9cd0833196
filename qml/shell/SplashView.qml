import QtQuick
import Velmorra
import Velmorra.Shell

// The launch splash: the intro video sharp in the middle over a blurred,
// zoomed copy of itself, then a fade that reveals the screen beneath.
Item {
    id: splash
    signal fadeStart()
    signal finished()

    // The software scene graph draws no shader effect: there the sharp video
    // shows plainly, without its faded edges and the blurred backdrop.
    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software

    opacity: timeline.exiting ? 0 : 1
    Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.InOutQuad } }
    Accessible.ignored: true

    SplashTimeline {
        id: timeline
        onFadeStarted: splash.fadeStart()
        onFinished: splash.finished()
    }

    Rectangle { anchors.fill: parent; color: "black" }

    // The effects read each view through a plain item: a painted item is a
    // texture of its own, which they ask for before the window shows, get
    // none, and do not ask again.
    Item {
        id: backdrop
        anchors.fill: parent
        visible: false
        VideoFrameView {
            id: backdropVideo
            anchors.fill: parent
            fillMode: VideoFrameView.PreserveAspectCrop
        }
    }
    KitBlur {
        anchors.fill: parent
        visible: splash.effects
        source: backdrop
        sigma: 38
        scale: 1.25
        opacity: timeline.videoVisible ? 0.85 : 0
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }
    }

    Item {
        anchors.fill: parent
        opacity: timeline.videoVisible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutQuad } }
        Item {
            id: sharp
            anchors.fill: parent
            visible: !splash.effects
            VideoFrameView {
                id: sharpVideo
                anchors.fill: parent
                fillMode: VideoFrameView.PreserveAspectFit
            }
        }
        Rectangle {
            id: mask
            anchors.fill: parent
            visible: false
            gradient: Gradient {
                id: maskGradient
            }
        }
        KitOpacityMask {
            anchors.fill: parent
            visible: splash.effects
            source: sharp
            maskSource: mask
        }
    }

    Column {
        anchors.fill: parent
        enabled: false
        Rectangle {
            width: parent.width
            height: 150
            gradient: Gradient {
                GradientStop { position: 0; color: "black" }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        Item { width: 1; height: parent.height - 150 - 190 }
        Rectangle {
            width: parent.width
            height: 190
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: "black" }
            }
        }
    }

    // Swallows touches while the splash shows.
    MouseArea { anchors.fill: parent; enabled: !timeline.exiting }

    Component { id: stopComponent; GradientStop {} }
    function updateMask() {
        maskGradient.stops = timeline.maskStops(width, height).map(s => stopComponent.createObject(maskGradient, {
            position: s.position, color: Qt.rgba(0, 0, 0, s.alpha)
        }))
    }
    onWidthChanged: updateMask()
    onHeightChanged: updateMask()
    Connections {
        target: timeline
        function onVideoVisibleChanged() { splash.updateMask() }
    }

    Component.onCompleted: updateMask()
    // The intro starts playing (and its views' sinks, or the media process,
    // the media framework) only once the first frame is on screen.
    function play() {
        if (timeline.player)
            timeline.player.attach(sharpVideo, backdropVideo)
        timeline.start()
    }
}
