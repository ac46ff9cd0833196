#version 440
// The source cut to a rounded rectangle of the item's size: what lies
// outside the corners' arcs is dropped, with a one-pixel antialiased edge.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
};
layout(binding = 1) uniform sampler2D source;

#extension GL_GOOGLE_include_directive : enable
#include "roundedrect.glsl"

void main()
{
    float d = roundedRectDistance(qt_TexCoord0 * size, size, radius);
    fragColor = texture(source, qt_TexCoord0) * coverage(d) * qt_Opacity;
}
