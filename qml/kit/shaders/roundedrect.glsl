// Signed distance from p to the edge of a rounded rectangle spanning
// (0, 0) to size, negative inside.
float roundedRectDistance(vec2 p, vec2 size, float radius)
{
    vec2 halfSize = 0.5 * size;
    float r = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p - halfSize) - (halfSize - vec2(r));
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// How much of the pixel at distance d lies inside: a ramp one screen pixel
// wide centred on the edge, as Qt's antialiased rectangles draw it.
float coverage(float d)
{
    return clamp(0.5 - d / max(length(vec2(dFdx(d), dFdy(d))), 1e-4), 0.0, 1.0);
}
