#version 440
// A blur pass of 8 taps on each side (blur.glsl).
#define TAPS 8
#extension GL_GOOGLE_include_directive : enable
#include "blur.glsl"
