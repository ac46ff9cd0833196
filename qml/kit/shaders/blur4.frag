#version 440
// A blur pass of 4 taps on each side (blur.glsl).
#define TAPS 4
#extension GL_GOOGLE_include_directive : enable
#include "blur.glsl"
