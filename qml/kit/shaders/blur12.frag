#version 440
// A blur pass of 12 taps on each side (blur.glsl).
#define TAPS 12
#extension GL_GOOGLE_include_directive : enable
#include "blur.glsl"
