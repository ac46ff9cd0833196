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

    // Kernel taps on each side: one per point of reach, at most 12 (taps a
    // quarter of a standard deviation apart still blur smoothly), so a wide
    // blur costs no more per pixel than a small one under software GL.
    function taps(sigma) {
        return Math.max(1, Math.min(12, Math.ceil(reach(sigma))))
    }

    // GaussianBlur.samples for a blur that goes up to `sigma`.
    function samples(sigma) {
        return 2 * taps(sigma) + 1
    }

    // GaussianBlur.deviation, in taps: the kernel's `taps(maximumSigma)` taps
    // are spread over `reach(sigma)` points, so sigma can move (an animated
    // blur) without the shader being rebuilt.
    function deviation(maximumSigma) {
        return taps(maximumSigma) / 3
    }
}
