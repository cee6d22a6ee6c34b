#pragma once
// GLSL ES 3.00 sources of the built-in programs, without their version line. The mesh source
// serves both the lit and the unlit program: "#define LIT 1" selects lighting.

#include <string_view>

namespace engine::glsl {

inline constexpr int kMaxLights = 4;

inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec4 u_textureST;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_normal = mat3(u_normalMatrix) * a_normal;
    v_uv = a_uv * u_textureST.xy + u_textureST.zw;
    v_color = a_color;
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}
)";

inline constexpr std::string_view kMeshFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec4 u_emission;
uniform float u_vertexColors;
#if LIT
uniform vec3 u_ambient;
uniform int u_lightCount;
uniform vec3 u_lightDirection[MAX_LIGHTS];
uniform vec3 u_lightColor[MAX_LIGHTS];
#endif
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 base = u_color * mix(vec4(1.0), v_color, u_vertexColors) * texture(u_texture, v_uv);
    vec3 rgb = base.rgb;
#if LIT
    // A mesh without normals has zero normals: it gets the ambient term only.
    vec3 n = v_normal;
    float len = length(n);
    n = len > 0.0 ? n / len : n;
    if (!gl_FrontFacing) n = -n;
    vec3 light = u_ambient;
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= u_lightCount) break;
        light += u_lightColor[i] * max(dot(n, -u_lightDirection[i]), 0.0);
    }
    rgb *= light;
#endif
    o_color = vec4(rgb + u_emission.rgb, base.a);
}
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

}  // namespace engine::glsl
