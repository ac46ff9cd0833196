pragma Singleton
import QtQuick

// How a blur radius of the designs becomes the parameters of Qt's effects.
// The designs' radius of a blur, glow, halo or shadow is the standard
// deviation (sigma) of its Gaussian, in points; Qt's radii are the reach of
// the kernel instead, so every effect of the screens asks here.
QtObject {
    // Beyond three standard deviations a Gaussian adds nothing one can see.
    function reach(sigma) {
        return 3 * Math.max(0, sigma)
    }

    // Kernel taps on each side: the same for every blur, spread over its
    // reach (a quarter of a standard deviation apart, which still blurs
    // smoothly), so that sigma can move without the shader being rebuilt.
    // Blurs of one kernel share one shader; under software GL each shader
    // the app draws with holds about two megabytes of compiled code.
    readonly property int taps: 12

    // GaussianBlur.samples.
    readonly property int samples: 2 * taps + 1

    // GaussianBlur.deviation, in taps: the taps span three deviations.
    readonly property real deviation: taps / 3
}
