#version 440
// The source cut to a rounded rectangle of the item's size: what lies
// outside the corners' arcs is dropped, with a one-pixel antialiased edge.
// A border `borderWidth` wide inside that edge, coloured along a linear
// gradient from `startColor` at `start` to `endColor` at `end` (item
// coordinates), is drawn over it; none when the width is 0.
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
layout(binding = 1) uniform sampler2D source;

#extension GL_GOOGLE_include_directive : enable
#include "roundedrect.glsl"

void main()
{
    vec2 p = qt_TexCoord0 * size;
    float d = roundedRectDistance(p, size, radius);
    float inside = coverage(d);
    vec4 content = texture(source, qt_TexCoord0) * inside;
    float ring = borderWidth > 0.0 ? inside - coverage(d + borderWidth) : 0.0;
    vec2 along = end - start;
    float t = clamp(dot(p - start, along) / max(dot(along, along), 1e-6), 0.0, 1.0);
    vec4 edge = mix(startColor, endColor, t) * ring;
    fragColor = (edge + content * (1.0 - edge.a)) * qt_Opacity;
}
