#version 440
// The border of a rounded rectangle of the item's size, `borderWidth` wide
// and inside its edge, coloured along a linear gradient that runs from
// `startColor` at `start` to `endColor` at `end` (item coordinates).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
    float borderWidth;
    vec2 start;
    vec2 end;
    vec4 startColor;
    vec4 endColor;
};

#extension GL_GOOGLE_include_directive : enable
#include "roundedrect.glsl"

void main()
{
    vec2 p = qt_TexCoord0 * size;
    float d = roundedRectDistance(p, size, radius);
    float ring = coverage(d) - coverage(d + borderWidth);
    vec2 along = end - start;
    float t = clamp(dot(p - start, along) / max(dot(along, along), 1e-6), 0.0, 1.0);
    fragColor = mix(startColor, endColor, t) * ring * qt_Opacity;
}
