import QtQuick

// The texture an effect samples for `input`. A layer (the input's own, or
// the one whose effect this is) is set up to give it; a texture the input
// already gives as the effect needs it (a ShaderEffectSource of the same
// area, a stretched image or a canvas without children) is used as it is;
// any other input is drawn into this ShaderEffectSource. `linear` asks for a
// smoothly sampled texture (a blur's taps fall between pixels); `area` for
// a part of the input other than its bounds (empty: its bounds).
ShaderEffectSource {
    id: proxy
    property Item input: null
    property bool linear: false
    property rect area: Qt.rect(0, 0, 0, 0)

    readonly property Item layered: input === null ? null
        : input.layer.enabled ? input
        : input instanceof ShaderEffectSource && input.sourceItem !== null && input.sourceItem.layer.enabled
            ? input.sourceItem : null
    readonly property bool wholeInput: area.width === 0 && area.height === 0
    readonly property bool padded: area.x < 0 || area.y < 0
    readonly property bool direct: input !== null && (layered !== null
        || (input.children.length === 0 && (!linear || input.smooth)
            && (input instanceof ShaderEffectSource ? wholeInput || sameArea(input.sourceRect)
                : !padded && (input instanceof Canvas
                              || (input instanceof Image && input.fillMode === Image.Stretch
                                  && input.sourceSize.width > 0 && input.sourceSize.height > 0)))))
    readonly property Item output: input === null ? null : direct ? input : proxy
    // How the texture is sampled, whichever gives it.
    readonly property bool smoothly: linear || (input !== null && input.smooth)

    function sameArea(r) {
        return r.x === area.x && r.y === area.y && r.width === area.width && r.height === area.height
    }

    Binding {
        target: proxy.layered === null ? null : proxy.layered.layer
        property: "sourceRect"
        value: proxy.area
    }
    Binding {
        target: proxy.layered === null ? null : proxy.layered.layer
        property: "smooth"
        value: proxy.smoothly
    }

    visible: false
    sourceItem: direct ? null : input
    sourceRect: area
    smooth: smoothly
}
