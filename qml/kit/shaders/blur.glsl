// One pass of a Gaussian blur along `tapStep`: 2 * TAPS + 1 taps, `tapStep`
// apart in texture coordinates, weighted by a Gaussian whose standard
// deviation is a third of TAPS, so that the outer taps lie three deviations
// out. The file that includes this one defines TAPS; the loop's bounds are
// constant, so the compiler unrolls it and folds the weights.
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
    const float deviation = float(TAPS) / 3.0;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -TAPS; i <= TAPS; ++i) {
        float weight = exp(-float(i * i) / (2.0 * deviation * deviation));
        sum += texture(source, qt_TexCoord0 + tapStep * float(i)) * weight;
        total += weight;
    }
    fragColor = sum * (qt_Opacity / total);
}
