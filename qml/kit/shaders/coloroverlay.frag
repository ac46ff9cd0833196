#version 440
// The source's colours moved towards `color` by its alpha, the source's
// own alpha kept. Colours are premultiplied: each is divided by its alpha
// (at least 1/256) before they are mixed.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;
};
layout(binding = 1) uniform sampler2D sourceTexture;

void main()
{
    vec4 pixel = texture(sourceTexture, qt_TexCoord0);
    vec3 own = pixel.rgb / max(pixel.a, 1.0 / 256.0);
    vec3 tint = color.rgb / max(color.a, 1.0 / 256.0);
    fragColor = vec4(mix(own, tint, color.a) * pixel.a, pixel.a) * qt_Opacity;
}
