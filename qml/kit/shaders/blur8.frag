#version 440
// A blur pass of 8 taps on each side (blur.glsl).
#define TAPS 8
const float weights[TAPS + 1] = float[](
    1.0, 0.9321025, 0.7548396, 0.531096, 0.3246525, 0.1724216, 0.07955951, 0.03189479, 0.011109);
#extension GL_GOOGLE_include_directive : enable
#include "blur.glsl"
