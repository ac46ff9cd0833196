#version 440
// A glow around a rectangle, worked out from the distance to the item's
// edges: each axis fades in with a smoothstep over `relativeSize` (a share
// of the item), and the product, stretched so that it reaches full strength
// at 1 - spread, is squared.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;
    vec2 relativeSize;
    float spread;
};

void main()
{
    vec2 fromEdge = 0.5 - abs(0.5 - qt_TexCoord0);
    float alpha = smoothstep(0.0, relativeSize.x, fromEdge.x) * smoothstep(0.0, relativeSize.y, fromEdge.y);
    float strength = clamp((alpha - spread) / (1.0 - 2.0 * spread), 0.0, 1.0);
    fragColor = color * qt_Opacity * strength * strength;
}
