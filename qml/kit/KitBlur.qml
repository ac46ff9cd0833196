import QtQuick
import Qt5Compat.GraphicalEffects as GE
import Velmorra

// A Gaussian blur of `source` whose `sigma` is the designs' blur radius:
// the Gaussian's standard deviation in points (Blur).
GE.GaussianBlur {
    property real sigma: 0

    radius: Blur.reach(sigma)
    samples: Blur.samples
    deviation: Blur.deviation
}
