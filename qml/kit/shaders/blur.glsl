// One pass of a Gaussian blur along `tapStep`: 2 * TAPS + 1 taps, `tapStep`
// apart in texture coordinates. The file that includes this one defines
// TAPS and `weights`, the Gaussian at taps 0 to TAPS for a standard
// deviation of a third of TAPS, so that the outer taps lie three deviations
// out: exp(-i * i / (2 * (TAPS / 3)^2)).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 tapStep;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 sum = texture(source, qt_TexCoord0) * weights[0];
    float total = weights[0];
    for (int i = 1; i <= TAPS; ++i) {
        vec2 offset = tapStep * float(i);
        sum += (texture(source, qt_TexCoord0 - offset) + texture(source, qt_TexCoord0 + offset)) * weights[i];
        total += 2.0 * weights[i];
    }
    fragColor = sum * (qt_Opacity / total);
}
