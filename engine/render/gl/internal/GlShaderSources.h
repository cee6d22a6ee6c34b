#pragma once
// GLSL ES 3.00 sources of the built-in programs, without their version line. The mesh source
// serves the lit, the lit-and-shadowed and the unlit program: "#define LIT 1" selects lighting,
// "#define SHADOWS 1" the key light's shadow map, "#define TEXTURED 0" leaves out the texture
// read for surfaces without a texture (under a multisampling software rasteriser every read is
// paid per sample).

#include <string_view>

namespace engine::glsl {

inline constexpr int kMaxLights = 4;

// Mesh draws are instanced: every draw, one object or many of the same mesh and surface, reads
// its model matrix, colour and emission per instance. Lighting is worked out per vertex, so a
// pixel costs a texture read and a multiply (and the shadow taps): under a software rasteriser
// the pixels are the frame. The faces are flat or finely divided, so per-vertex light loses
// nothing a player would see. With SHADOWS the key light (light 0) is kept apart, for the
// fragment stage to darken by the shadow map.
inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
layout(location = 8) in vec4 a_tint;
layout(location = 9) in vec4 a_emission;
uniform mat4 u_viewProjection;
uniform vec4 u_textureST;
uniform float u_vertexColors;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_emission;
#if LIT
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform int u_lightCount;
uniform vec3 u_lightDirection[MAX_LIGHTS];
uniform vec3 u_lightColor[MAX_LIGHTS];
uniform vec3 u_rimColor;
uniform float u_rimPower;
uniform vec3 u_cameraPosition;
out vec3 v_light;
// Only a surface seen from both sides shades its back: one varying less for every other one,
// which a software rasteriser sets up per triangle.
#if TWO_SIDED
out vec3 v_backLight;
#endif
#if SHADOWS
uniform mat4 u_shadowMatrix;
out vec3 v_key;
out highp vec3 v_shadowCoord;
#endif

// Everything but the shadowed key light's own diffuse term, which goes to `key`.
vec3 Shade(vec3 n, vec3 toCamera, out vec3 key) {
    vec3 light = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    key = vec3(0.0);
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= u_lightCount) break;
        vec3 diffuse = u_lightColor[i] * max(dot(n, -u_lightDirection[i]), 0.0);
#if SHADOWS
        if (i == 0) {
            key = diffuse;
            continue;
        }
#endif
        light += diffuse;
    }
    // A mesh without normals gets the ambient only, and no rim.
    float edge = dot(n, n) > 0.0 ? 1.0 - max(dot(n, toCamera), 0.0) : 0.0;
    return light + u_rimColor * pow(edge, u_rimPower);
}
#endif

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_uv = a_uv * u_textureST.xy + u_textureST.zw;
    v_color = a_tint * mix(vec4(1.0), a_color, u_vertexColors);
    v_emission = a_emission.rgb;
#if LIT
    // The inverse transpose up to a factor: the cofactors, signed by the determinant. It needs
    // no division, so a model of zero scale leaves zero normals (ambient only), not NaNs.
    mat3 m = mat3(model);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = cofactors * a_normal * sign(dot(m[0], cofactors[0]));
    float len = length(n);
    n = len > 0.0 ? n / len : n;
    vec3 toCamera = normalize(u_cameraPosition - world.xyz);
    vec3 key;
    v_light = Shade(n, toCamera, key);
#if TWO_SIDED
    vec3 backKey;
    v_backLight = Shade(-n, toCamera, backKey) + backKey;
#endif
#if SHADOWS
    v_key = key;
    v_shadowCoord = (u_shadowMatrix * world).xyz;
#endif
#endif
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr std::string_view kMeshFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_emission;
#if LIT
in vec3 v_light;
#if TWO_SIDED
in vec3 v_backLight;
#endif
#if SHADOWS
uniform highp sampler2DShadow u_shadowMap;
// Offsets of the four taps in shadow-map uv, and the share of the key light shadows take away.
uniform highp vec2 u_shadowSpread;
uniform float u_shadowStrength;
in vec3 v_key;
in highp vec3 v_shadowCoord;
#endif
#endif
out vec4 o_color;
void main() {
#if TEXTURED
    vec4 base = v_color * texture(u_texture, v_uv);
#else
    vec4 base = v_color;
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 light = v_light;
#if SHADOWS
    highp vec3 c = v_shadowCoord;
#if SHADOW_TAPS == 4
    // Four filtered taps on a rotated square: each compares 2x2 texels, so the edge is a soft
    // ramp some texels wide rather than stairs.
    highp vec2 o = u_shadowSpread;
    float lit = 0.25 * (texture(u_shadowMap, vec3(c.x + o.x, c.y + o.y, c.z)) +
                        texture(u_shadowMap, vec3(c.x - o.y, c.y + o.x, c.z)) +
                        texture(u_shadowMap, vec3(c.x - o.x, c.y - o.y, c.z)) +
                        texture(u_shadowMap, vec3(c.x + o.y, c.y - o.x, c.z)));
#else
    // One filtered tap: 2x2 texels compared and blended, a ramp a texel wide.
    float lit = texture(u_shadowMap, c);
#endif
    light += v_key * (1.0 - u_shadowStrength * (1.0 - lit));
#endif
#if TWO_SIDED
    if (!gl_FrontFacing) light = v_backLight;
#endif
    rgb *= light;
#endif
    o_color = vec4(rgb + v_emission, base.a);
}
)";

// The shadow map's pass: depth only, from the key light.
inline constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * (mat4(a_model0, a_model1, a_model2, a_model3) *
                                      vec4(a_position, 1.0));
}
)";

inline constexpr std::string_view kShadowFragment = R"(
precision mediump float;
void main() {}
)";

inline constexpr std::string_view kBillboardVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

inline constexpr std::string_view kBillboardFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

inline constexpr std::string_view kUIVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Distance-field glyphs store the distance to the outline in alpha, 0.5 on the edge. The ramp
// spans about one screen pixel at any scale, which keeps edges crisp when text is magnified.
inline constexpr std::string_view kUIFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_distanceField;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (u_distanceField > 0.5) {
        float width = max(fwidth(t.a) * 0.75, 1.0 / 255.0);
        float coverage = smoothstep(0.5 - width, 0.5 + width, t.a);
        o_color = vec4(v_color.rgb, v_color.a * coverage);
    } else {
        o_color = v_color * t;
    }
}
)";

// Edge smoothing over the drawn frame, for a framebuffer that does not multisample: one triangle
// covers the screen (its corners from the vertex index, no buffer). A pixel whose neighbourhood
// is flat in brightness is copied; on an edge it is blended along the edge's direction, read
// from the brightness gradient, by two or four bilinear reads across it. The four neighbour reads
// sit on pixel corners, so each averages four pixels: five reads see the whole 3x3 block.
inline constexpr std::string_view kSmoothVertex = R"(
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr std::string_view kSmoothFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec2 u_texel;
in vec2 v_uv;
out vec4 o_color;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
// Contrast below which a pixel is left alone: absolute for dark areas, relative elsewhere.
const float kFloor = 1.0 / 24.0;
const float kRelative = 1.0 / 8.0;
void main() {
    vec3 centre = texture(u_texture, v_uv).rgb;
    float nw = dot(texture(u_texture, v_uv + vec2(-0.5, 0.5) * u_texel).rgb, kLuma);
    float ne = dot(texture(u_texture, v_uv + vec2(0.5, 0.5) * u_texel).rgb, kLuma);
    float sw = dot(texture(u_texture, v_uv + vec2(-0.5, -0.5) * u_texel).rgb, kLuma);
    float se = dot(texture(u_texture, v_uv + vec2(0.5, -0.5) * u_texel).rgb, kLuma);
    float m = dot(centre, kLuma);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(kFloor, hi * kRelative)) {
        o_color = vec4(centre, 1.0);
        return;
    }
    // The gradient turned a quarter: along the edge.
    vec2 dir = vec2((sw + se) - (nw + ne), (ne + se) - (nw + sw));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * u_texel;
    vec3 near = 0.5 * (texture(u_texture, v_uv - dir / 6.0).rgb +
                       texture(u_texture, v_uv + dir / 6.0).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture(u_texture, v_uv - dir * 0.5).rgb +
                                    texture(u_texture, v_uv + dir * 0.5).rgb);
    float f = dot(far, kLuma);
    // The wide blend reached past the edge into another surface: keep the narrow one.
    o_color = vec4(f < lo || f > hi ? near : far, 1.0);
}
)";

}  // namespace engine::glsl
