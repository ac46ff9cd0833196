import QtQuick
import Qt5Compat.GraphicalEffects as GE
import Velmorra

// A Gaussian blur of `source` whose `sigma` is the designs' blur radius:
// the Gaussian's standard deviation in points (Blur).
GE.GaussianBlur {
    property real sigma: 0
    // The largest sigma an animated blur reaches: the kernel is sized for it.
    property real maximumSigma: sigma

    radius: Blur.reach(sigma)
    samples: Blur.samples(maximumSigma)
    deviation: Blur.deviation(maximumSigma)
}
