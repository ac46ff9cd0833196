#version 440
// A blur pass of 12 taps on each side (blur.glsl).
#define TAPS 12
const float weights[TAPS + 1] = float[](
    1.0, 0.9692332, 0.8824969, 0.7548396, 0.6065307, 0.4578334, 0.3246525, 0.2162652, 0.1353353, 0.07955951, 0.04393693, 0.02279418, 0.011109);
#extension GL_GOOGLE_include_directive : enable
#include "blur.glsl"
