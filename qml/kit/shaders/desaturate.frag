#version 440
// The source moved towards the grey of its channels' mean by `desaturation`
// (0 as it is, 1 grey).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float desaturation;
};
layout(binding = 1) uniform sampler2D sourceTexture;

void main()
{
    vec4 pixel = texture(sourceTexture, qt_TexCoord0);
    float grey = (pixel.r + pixel.g + pixel.b) / 3.0;
    fragColor = mix(pixel, vec4(vec3(grey), pixel.a), desaturation) * qt_Opacity;
}
