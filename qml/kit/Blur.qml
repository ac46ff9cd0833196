pragma Singleton
import QtQuick

// How a blur radius of the designs becomes the parameters of the kit's
// effects. The designs' radius of a blur, glow, halo or shadow is the
// standard deviation (sigma) of its Gaussian, in points; the effects' radii
// are the reach of the kernel instead, so every effect of the screens asks
// here.
QtObject {
    // Beyond three standard deviations a Gaussian adds nothing one can see.
    function reach(sigma) {
        return 3 * Math.max(0, sigma)
    }

    // Kernel taps on each side: 4, 8 or 12, the fewest that leave at most a
    // point between taps, and 12 for wider blurs (taps a quarter of a
    // standard deviation apart still blur smoothly), so a wide blur costs no
    // more per pixel than a small one under software GL. Blurs of one kernel
    // share one shader, and under software GL each shader the app draws with
    // holds over a megabyte of compiled code: three kernels keep few.
    function taps(sigma) {
        const r = reach(sigma)
        return r <= 4 ? 4 : r <= 8 ? 8 : 12
    }
}
