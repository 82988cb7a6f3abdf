// Shader sources and program building. Lighting: one warm key light, hemisphere ambient and a
// light distance fog; water gets its waves in the vertex shader and one slope per face, so it
// reads as low-poly like the rest.
#include "platform/desktop/gl_program.h"

#include "platform/mesh.h"
#include "platform/ui_draw_list.h"

#include <cstddef>
#include <fmt/format.h>
#include <string>

namespace platform::desktop {

// Lighting and fog are worked out per vertex: every face owns its vertices, so a flat face
// gets one colour either way, and the fragment stage is left with a plain copy (on a software
// rasteriser the per-pixel work is what a frame costs). Each kind of mesh gets a program of its
// own from this source (MODE is defined in front of it): a software rasteriser runs both sides
// of a branch on a uniform, so one program for all would pay for the waves on every house.
const char* const MESH_VERTEX_BODY = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal; // water: the centre of the vertex's face instead
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uTime;
uniform vec3 uLightDirection; // towards the light, normalised
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange; // view depth where fog starts and where it is full
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
out vec4 vColor;
vec3 Phases(vec2 p) {
    return vec3(p.x * 0.55 + uTime * 1.1, p.y * 0.7 - uTime * 0.8, (p.x + p.y) * 1.3 + uTime * 1.7);
}
float Wave(vec2 p) {
    return dot(sin(Phases(p)), vec3(0.09, 0.07, 0.03));
}
void main() {
    vec3 p = aPosition;
#if MODE == 3
    vColor = vec4(1.0); // coverage of the kept still scene
#elif MODE == 2
    vColor = aColor;
#else
    vec3 n = aNormal;
    vec3 albedo = aColor.rgb;
#if MODE == 1
    p.y += Wave(p.xz);
    // One slope per face, taken at its centre, keeps the sea faceted like the rest.
    vec2 centre = aNormal.xz;
    vec3 c = cos(Phases(centre)) * vec3(0.09 * 0.55, 0.07 * 0.7, 0.03 * 1.3);
    n = normalize(vec3(-(c.x + c.z), 1.0, -(c.y + c.z)));
    albedo += vec3(0.05, 0.07, 0.07) * (Wave(centre) * 5.0);
#endif
    float diffuse = max(dot(n, uLightDirection), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * 0.66;
    vec3 lit = albedo * (ambient + uLightColor * diffuse * 0.7);
    float depth = dot(p - uCameraPosition, uCameraForward);
    float fog = clamp((depth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vColor = vec4(mix(lit, uFogColor, fog * fog * 0.85), aColor.a);
#endif
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

std::string MeshVertexShader(MeshMode mode) {
    return fmt::format("#version 300 es\n#define MODE {}\n{}", static_cast<int>(mode),
                       MESH_VERTEX_BODY);
}

const char* const MESH_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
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

// Images and text of one canvas in one draw: the page is picked per vertex. Both pages are
// read and the pick is a select, not a branch, which a SIMD rasteriser runs anyway; output is
// premultiplied (blended with ONE, ONE_MINUS_SRC_ALPHA) and edges are linear ramps, so no
// fragment divides or evaluates a smoothstep.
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
    vec4 sprite = texture(uSprite, vUv) * vColor;
    float d = texture(uGlyph, vUv).r;
    float w = vParams.z > 0.5 ? vParams.z / 255.0 : max(fwidth(d) * 0.7, 0.01);
    float slope = 0.5 / w;
    float fill = clamp((d - vParams.y / 255.0 + w) * slope, 0.0, 1.0);
    // Outlined: the glyph over its outline, as if the outline were drawn first beneath it. The
    // glyph's coverage (not its faded alpha) hides the outline, and the text's alpha fades
    // both, so fading text turns transparent instead of into its outline.
    float outline = clamp((d - vParams.w / 255.0 + w) * slope, 0.0, 1.0) * vOutline.a
                  * step(0.5, vParams.w) * (1.0 - fill);
    vec4 text = vColor.a * vec4(vColor.rgb * fill + vOutline.rgb * outline, fill + outline);
    fragColor = vParams.x < 0.5 ? vec4(sprite.rgb * sprite.a, sprite.a) : text;
}
)";

// World labels are text only, and their edges' softness comes with the vertices, so the
// fragment stage is one glyph fetch and two linear ramps, with no derivatives. It writes
// premultiplied colour (blended with ONE, ONE_MINUS_SRC_ALPHA), which saves a division.
const char* const LABEL_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams; // page, sdf edge, softness, outline edge (0..255)
layout(location = 4) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vRamps; // fill start, fill slope, outline start, outline slope
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline * step(0.5, aParams.w);
    float w = max(aParams.z, 1.0) / 255.0;
    vRamps = vec4((aParams.y / 255.0) - w, 0.5 / w, (aParams.w / 255.0) - w, 0.5 / w);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const LABEL_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vRamps;
uniform sampler2D uGlyph;
out vec4 fragColor;
void main() {
    float d = texture(uGlyph, vUv).r;
    // Coverage first, the label's alpha last over glyph and outline alike (see the UI text).
    float fill = clamp((d - vRamps.x) * vRamps.y, 0.0, 1.0);
    float outline = vOutline.a * clamp((d - vRamps.z) * vRamps.w, 0.0, 1.0) * (1.0 - fill);
    fragColor = vColor.a * vec4(vColor.rgb * fill + vOutline.rgb * outline, fill + outline);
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
