#version 440
// The four-colour disc of the wild cards in one pass: a soft shadow under
// the disc, the colour sectors cut to the disc picture, and a light-and-shade
// glow cut to the land picture over them. Lengths are in points of the
// wheel, whose square spans (0, 0) to (size, size) inside the item's `pad`.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float size;
    float pad;
    float sigma;
    float shadowDrop;
    float blend;
    vec4 seam;
    vec4 jade;
    vec4 violet;
    vec4 coral;
    vec4 gold;
};
layout(binding = 1) uniform sampler2D disc;
layout(binding = 2) uniform sampler2D land;

const float PI = 3.14159265358979;

// 1 - erf(x) for x >= 0 (Abramowitz and Stegun 7.1.26, within 1.5e-7).
float erfcPositive(float x)
{
    float t = 1.0 / (1.0 + 0.3275911 * x);
    float poly = t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))));
    return poly * exp(-x * x);
}

// How much of a disc of radius r, blurred by a Gaussian of sigma, covers a
// point at distance d from its centre: the blurred edge of a half-plane.
float blurredDisc(float d, float r, float s)
{
    float x = (d - r) / (s * 1.41421356);
    float half_erfc = 0.5 * erfcPositive(abs(x));
    return x >= 0.0 ? half_erfc : 1.0 - half_erfc;
}

// The sectors, clockwise from three o'clock: each colour flat over its
// quarter but for `blend` at each end, where it mixes linearly with the next;
// jade and gold meet at `seam` on three o'clock.
vec4 sectorColor(float t)
{
    vec4 colors[4] = vec4[4](jade, violet, coral, gold);
    if (t < blend)
        return mix(seam, jade, t / blend);
    if (t > 1.0 - blend)
        return mix(gold, seam, (t - 1.0 + blend) / blend);
    float q = t * 4.0;
    int k = int(clamp(floor(q), 0.0, 3.0));
    float into = t - float(k) * 0.25;
    if (into > 0.25 - blend && k < 3)
        return mix(colors[k], colors[k + 1], (into - 0.25 + blend) / (2.0 * blend));
    if (into < blend && k > 0)
        return mix(colors[k - 1], colors[k], (into + blend) / (2.0 * blend));
    return colors[k];
}

// White light fading out by half the radius, then shade to 22 % black at it
// (premultiplied), from a centre up and left of the middle.
vec4 shading(vec2 p)
{
    float t = clamp(length(p - vec2(0.32, 0.26) * size) / (0.85 * size), 0.0, 1.0);
    if (t < 0.5)
        return vec4(0.3 * (1.0 - t / 0.5));
    return vec4(0.0, 0.0, 0.0, 0.22 * (t - 0.5) / 0.5);
}

void main()
{
    vec2 p = qt_TexCoord0 * (size + 2.0 * pad) - vec2(pad);
    vec2 uv = p / size;
    bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
    float r = 0.5 * size;
    vec2 fromCentre = p - vec2(r);

    vec4 color = vec4(0.0, 0.0, 0.0, 0.35 * blurredDisc(length(fromCentre - vec2(0.0, shadowDrop)), r, max(sigma, 1e-3)));
    if (inside) {
        float t = atan(fromCentre.y, fromCentre.x) / (2.0 * PI);
        vec4 sector = sectorColor(t - floor(t)) * texture(disc, uv).a;
        color = sector + color * (1.0 - sector.a);
        vec4 shade = shading(p) * texture(land, uv).a * 0.88;
        color = shade + color * (1.0 - shade.a);
    }
    fragColor = color * qt_Opacity;
}
