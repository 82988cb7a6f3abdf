// Shader sources and program building. Lighting: one warm key light, hemisphere ambient and a
// light distance fog; water gets its waves in the vertex shader and faceted normals from
// screen-space derivatives, so it reads as low-poly like the rest.
#include "platform/desktop/gl_program.h"

#include "platform/mesh.h"
#include "platform/ui_draw_list.h"

#include <cstddef>
#include <fmt/format.h>
#include <string>

namespace platform::desktop {

const char* const MESH_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uTime;
uniform int uMode; // 0 lit, 1 water, 2 unlit blended
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vWave;
void main() {
    vec3 p = aPosition;
    vWave = 0.0;
    if (uMode == 1) {
        float w = sin(p.x * 0.55 + uTime * 1.1) * 0.09 + sin(p.z * 0.7 - uTime * 0.8) * 0.07
                + sin((p.x + p.z) * 1.3 + uTime * 1.7) * 0.03;
        p.y += w;
        vWave = w;
    }
    vWorld = p;
    vNormal = aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const char* const MESH_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
precision highp int;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vWave;
uniform int uMode;
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange; // view depth where fog starts and where it is full
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
out vec4 fragColor;
void main() {
    if (uMode == 2) {
        fragColor = vColor;
        return;
    }
    vec3 n = normalize(vNormal);
    if (uMode == 1) {
        n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (n.y < 0.0) n = -n;
    }
    float diffuse = max(dot(n, normalize(uLightDirection)), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * 0.66;
    vec3 albedo = vColor.rgb;
    if (uMode == 1) albedo += vec3(0.05, 0.07, 0.07) * (vWave * 5.0);
    vec3 lit = albedo * (ambient + uLightColor * diffuse * 0.7);
    float depth = dot(vWorld - uCameraPosition, uCameraForward);
    float fog = clamp((depth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog * fog * 0.85), vColor.a);
}
)";

const char* const UI_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams; // page, sdf edge, softness, outline edge (0..255)
layout(location = 4) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    vOutline = aOutline;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UI_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vOutline;
uniform sampler2D uSprite;
uniform sampler2D uGlyph;
out vec4 fragColor;
void main() {
    if (vParams.x < 0.5) {
        fragColor = texture(uSprite, vUv) * vColor;
        return;
    }
    float d = texture(uGlyph, vUv).r;
    float edge = vParams.y / 255.0;
    float w = vParams.z > 0.5 ? vParams.z / 255.0 : max(fwidth(d) * 0.7, 0.01);
    float alpha = smoothstep(edge - w, edge + w, d);
    if (vParams.w < 0.5) {
        fragColor = vec4(vColor.rgb, vColor.a * alpha);
        return;
    }
    // Outlined: the glyph over its outline, as if the outline were drawn first beneath it.
    float outline = smoothstep(vParams.w / 255.0 - w, vParams.w / 255.0 + w, d) * vOutline.a;
    float a = vColor.a * alpha + outline * (1.0 - vColor.a * alpha);
    vec3 rgb = (vColor.rgb * vColor.a * alpha + vOutline.rgb * outline * (1.0 - vColor.a * alpha))
             / max(a, 0.0001);
    fragColor = vec4(rgb, a);
}
)";

const char* const POST_VERTEX_SHADER = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const POST_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec4 uColor;
uniform vec4 uPillowColor;
uniform float uSaturation;
uniform vec2 uPillow; // vignette from inner to outer, shares of the half diagonal
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb * uColor.rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uSaturation);
    float r = length(vUv - 0.5) * 1.41421356;
    float pillow = smoothstep(uPillow.x, uPillow.y, r) * uPillowColor.a;
    fragColor = vec4(mix(c, uPillowColor.rgb, pillow), 1.0);
}
)";

namespace {

Result Compile(const char* name, GLenum kind, const char* source, GLuint& shader) {
    shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return Result::Ok();
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    return Result::Fail(fmt::format("{} {} shader: {}", name,
                                    kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
}

} // namespace

Result BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    GLuint& program) {
    GLuint vs = 0, fs = 0;
    if (auto r = Compile(name, GL_VERTEX_SHADER, vertexSource, vs); !r) return r;
    if (auto r = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, fs); !r) {
        glDeleteShader(vs);
        return r;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return Result::Ok();
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    return Result::Fail(fmt::format("{} program: {}", name, log));
}

void MeshVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
}

void UiVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, page)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, outlineR)));
}

} // namespace platform::desktop
