import QtQuick

// A change of `tint` shown as a crossfade: `shown` takes the new tint while
// `progress` runs from 0 to 1 over `duration`, and `fading` keeps the colour
// shown before; a change during a fade follows once that fade ends. Glows
// drawn in `shown` at opacity `progress` over glows in `fading` at
// `1 - progress` look as a colour animation does, yet their gradients only
// ever hold these colours: Qt keeps the texture of each gradient a shape has
// drawn for as long as the window lives, one for every frame of a colour
// animation.
QtObject {
    id: fade
    property color tint
    property int duration: 0
    property int easing: Easing.InOutQuad

    property color shown
    property color fading
    property real progress: 1

    // The first tint shows as it is, as a colour animation's would.
    property bool started: false
    Component.onCompleted: {
        shown = tint
        fading = tint
        started = true
    }
    onTintChanged: {
        if (started && progress === 1)
            fadeTo()
    }
    // A change during a fade waits for it to end, then fades on from the tint
    // it reached: starting from the mix on screen would draw a colour that is
    // no tint, and each such colour kept a texture for the window's life.
    function fadeTo() {
        fading = shown
        shown = tint
        progress = 0
        running.restart()
    }

    readonly property NumberAnimation running: NumberAnimation {
        target: fade
        property: "progress"
        from: 0
        to: 1
        duration: fade.duration
        easing.type: fade.easing
        onFinished: {
            if (!Qt.colorEqual(fade.tint, fade.shown))
                fade.fadeTo()
        }
    }
}
