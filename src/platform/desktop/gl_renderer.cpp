// Frame drawing for the GLES 3 renderer.
#include "platform/desktop/gl_renderer.h"

#include "platform/camera.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/ui_occlusion.h"
#include "platform/font_atlas.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/post_process.h"
#include "platform/sprite_pass.h"
#include "platform/world_label.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <span>

namespace platform::desktop {
namespace {

// BuildLabels stops collecting at this count. It counts labels that have passed the tests there,
// in list order and before sorting by depth, so later ones are simply not drawn that frame.
constexpr std::size_t MAX_LABELS = 256;
// Draws one static batch may take for the parts in view (the gaps between are closed first).
constexpr std::size_t MAX_STATIC_RUNS = 3;
// Margin around mesh boxes for the culling test: waves lift water by up to about 0.2.
constexpr float WAVE_ROOM = 0.25f;
// How far the outline of a world label reaches beyond the glyph, in distance-field steps.
constexpr int LABEL_OUTLINE = 48;
// Distance-field steps (0..255) per baked texel.
constexpr float TEXEL_FIELD =
    static_cast<float>(FontAtlas::ON_EDGE) / static_cast<float>(FontAtlas::SDF_PADDING);

// Alpha is dropped because the colour uniforms have three components. glUniform writes to the
// program in use, so the right one must be selected first.
void SetColor(GLint location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// The null test must come before the vertex test. Rejecting empty meshes here also matters to
// RebuildStatic, which reads the first vertex of whatever it has just appended.
bool Drawn(const MeshRenderer* r) {
    return r->mesh && !r->mesh->vertices.empty() && r->gameObject().activeInHierarchy();
}

// Water vertices carry their face's centre where the normal would be: the vertex stage takes
// the wave's slope there, so each face of the moving sea stays flat.
void AppendTransformed(std::vector<MeshVertex>& out, const Mesh& mesh, const Matrix4& m,
                       MaterialKind material) {
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling. A
    // scale of (2, 1, 1) multiplies a normal's x by 0.5 where positions get 2. The length is not
    // restored here.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(m));
    // A negative determinant means the transform flips handedness: a scale of (-1, 1, 1) gives -1
    // and reverses the winding of each triangle.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    const std::size_t first = out.size();
    for (MeshVertex v : mesh.vertices) {
        v.position = Vector3(m * Vector4(v.position, 1.0f));
        v.normal = normalMatrix * v.normal;
        out.push_back(v);
    }
    // Vertices form plain triangles without indices, so each three in a row are one face. Starting
    // at `first` leaves the meshes already in the batch untouched.
    for (std::size_t i = first; i + 2 < out.size(); i += 3) {
        // Back faces are culled, so a mirroring transform must not turn faces inside out.
        if (mirrored) std::swap(out[i + 1].position, out[i + 2].position);
        // The centre is averaged from positions already transformed, so it is in world space. It
        // overwrites the normal computed above, and all three corners must get the same value for
        // the face to tilt as one.
        if (material == MaterialKind::Water) {
            const Vector3 centre =
                (out[i].position + out[i + 1].position + out[i + 2].position) / 3.0f;
            out[i].normal = out[i + 1].normal = out[i + 2].normal = centre;
        }
    }
}

// The edge smoothing of glyphs drawn `pixelHeight` window pixels high, as a softness byte:
// about one window pixel of the distance field, which is what screen-space derivatives
// would measure, worked out once per label instead of per fragment.
std::uint8_t LabelSoftness(float pixelHeight) {
    // The ratio of baked size to drawn size tells how many field texels one window pixel spans.
    // Heights under 1 are treated as 1, which keeps the division finite.
    const float texelsPerPixel = FontAtlas::BAKE_SIZE / std::max(pixelHeight, 1.0f);
    // The lower limit of 2.55 rounds to 3, so even very large glyphs keep a softness of at least
    // 3. Very small ones are capped at 255 to fit the byte.
    const float w = std::max(TEXEL_FIELD * texelsPerPixel * 0.85f, 2.55f);
    return static_cast<std::uint8_t>(std::clamp(std::lround(w), 1L, 255L));
}

// Moves every corner of each glyph quad (bottom left, bottom right, top right, top left)
// `inset` device pixels inwards, and its texture coordinates with it.
void InsetGlyphQuads(std::span<UiVertex> quads, float inset) {
    for (std::size_t i = 0; i + 3 < quads.size(); i += 4) {
        UiVertex& bl = quads[i];
        UiVertex& br = quads[i + 1];
        UiVertex& tr = quads[i + 2];
        UiVertex& tl = quads[i + 3];
        const float width = br.x - bl.x, height = tl.y - bl.y;
        // A quad no larger than twice the inset would collapse or turn inside out, so it is left
        // as it is.
        if (width <= inset * 2.0f || height <= inset * 2.0f) continue;
        // Texture coordinates shrink in the same proportion as the corners, so the glyph keeps its
        // place and scale. With a width of 20, an inset of 2 and u from 0.1 to 0.3, du is 0.02:
        // the quad becomes 16 wide and u runs from 0.12 to 0.28.
        const float du = (br.u - bl.u) * inset / width, dv = (tl.v - bl.v) * inset / height;
        bl.x += inset, tl.x += inset, br.x -= inset, tr.x -= inset;
        bl.y += inset, br.y += inset, tl.y -= inset, tr.y -= inset;
        bl.u += du, tl.u += du, br.u -= du, tr.u -= du;
        bl.v += dv, br.v += dv, tl.v -= dv, tr.v -= dv;
    }
}

// A material that changes nothing needs no offscreen pass.
bool IsNeutral(const PostProcessMaterial& m) {
    // All three tests must hold for the pass to be skipped. A white tint with a saturation of 0.9,
    // for example, still needs it.
    const bool white = m.color.r >= 1.0f && m.color.g >= 1.0f && m.color.b >= 1.0f;
    return white && m.saturation >= 1.0f && m.pillowColor.a <= 0.0f;
}

} // namespace

// The GL context must still be current here. GL ignores the name 0 in delete calls, so objects
// that were never created need no test of their own.
GlRenderer::~GlRenderer() {
    for (auto* set : {&_static, &_dynamic}) {
        for (auto& b : *set) {
            glDeleteBuffers(1, &b.vbo);
            glDeleteVertexArrays(1, &b.vao);
        }
    }
    for (auto* s : {&_labelStream, &_uiStream, &_spriteStream}) {
        glDeleteBuffers(1, &s->vbo);
        glDeleteBuffers(1, &s->ibo);
        glDeleteVertexArrays(1, &s->vao);
    }
    GLuint textures[] = {_glyphTexture, _spriteTexture, _whiteTexture};
    glDeleteTextures(3, textures);
    for (GLuint program : _meshPrograms) glDeleteProgram(program);
    glDeleteProgram(_uiProgram);
    glDeleteProgram(_labelProgram);
    glDeleteProgram(_postProgram);
    glDeleteFramebuffers(1, &_sceneFbo);
    glDeleteTextures(1, &_sceneColor);
    glDeleteRenderbuffers(1, &_sceneDepth);
    glDeleteVertexArrays(1, &_postVao);
}

// Needs a current GLES 3 context and must succeed before Render is called. It returns at the first
// failure, and whatever was created by then stays in the members for the destructor to delete.
// Programs are built first because the uniform lookups below need them linked.
Result GlRenderer::Init() {
    UiDrawLists::SetDrawn(true);
    if (auto r = BuildProgram("ui", UI_VERTEX_SHADER, UI_FRAGMENT_SHADER, _uiProgram); !r) return r;
    if (auto r = BuildProgram("label", LABEL_VERTEX_SHADER, LABEL_FRAGMENT_SHADER, _labelProgram);
        !r)
        return r;
    if (auto r = BuildProgram("post", POST_VERTEX_SHADER, POST_FRAGMENT_SHADER, _postProgram); !r)
        return r;
    if (auto r = _still.Init(); !r) return r;
    // Programs and their uniform locations are stored at the enum's numeric value, and
    // SelectMeshMode looks them up the same way. A new MeshMode therefore needs MESH_MODES raised
    // and both arrays large enough.
    for (int m = 0; m < MESH_MODES; ++m) {
        const std::string source = MeshVertexShader(static_cast<MeshMode>(m));
        GLuint& program = _meshPrograms[static_cast<std::size_t>(m)];
        if (auto r = BuildProgram("mesh", source.c_str(), MESH_FRAGMENT_SHADER, program); !r)
            return r;
        const auto mesh = [program](const char* name) {
            return glGetUniformLocation(program, name);
        };
        // A uniform that a mode's shader does not use gets the location -1, which glUniform
        // ignores. That lets one set of names and one upload routine serve all the modes.
        MeshUniforms& u = _meshUniforms[static_cast<std::size_t>(m)];
        u.viewProjection = mesh("uViewProjection");
        u.time = mesh("uTime");
        u.lightDirection = mesh("uLightDirection");
        u.lightColor = mesh("uLightColor");
        u.skyColor = mesh("uSkyColor");
        u.groundColor = mesh("uGroundColor");
        u.fogColor = mesh("uFogColor");
        u.fogRange = mesh("uFogRange");
        u.cameraPosition = mesh("uCameraPosition");
        u.cameraForward = mesh("uCameraForward");
    }
    // The pairs copy the program names, so this has to run after both programs are built. World
    // sprites have no entry of their own: they are drawn with the UI program and its locations.
    for (auto [program, uniforms] : {std::pair{_uiProgram, &_ui}, {_labelProgram, &_label}}) {
        uniforms->screen = glGetUniformLocation(program, "uScreen");
        uniforms->sprite = glGetUniformLocation(program, "uSprite");
        uniforms->glyph = glGetUniformLocation(program, "uGlyph");
    }
    glGenVertexArrays(1, &_postVao);
    for (auto* set : {&_static, &_dynamic}) {
        for (auto& b : *set) {
            glGenVertexArrays(1, &b.vao);
            glGenBuffers(1, &b.vbo);
            glBindVertexArray(b.vao);
            // The attribute layout records whichever buffer is bound to GL_ARRAY_BUFFER at that
            // moment, so the buffer must be bound before MeshVertexLayout. Growing the buffer
            // later keeps its name, so the vertex array stays valid.
            glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
            MeshVertexLayout();
        }
    }
    for (auto* s : {&_labelStream, &_uiStream, &_spriteStream}) {
        glGenVertexArrays(1, &s->vao);
        glGenBuffers(1, &s->vbo);
        glGenBuffers(1, &s->ibo);
        glBindVertexArray(s->vao);
        glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
        // The index buffer binding is part of the vertex array, so it is made while that array is
        // bound. DrawList relies on this and never binds the index buffer itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->ibo);
        UiVertexLayout();
    }
    // Unbinding keeps a later index buffer or attribute call from changing the last vertex array
    // by accident.
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. Without them the texture would be incomplete
    // and sample as black, so a filter that needs none is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &_glyphTexture);
    glGenTextures(1, &_spriteTexture);

    // These are starting sizes meant to keep the first frames from growing the lists, here 256 *
    // 48 * 2 = 24576. Only MAX_LABELS is also enforced as a limit.
    _labels.Reserve(MAX_LABELS * 48 * 2);
    _sprites.Reserve(1024);
    _uiBatch.Reserve(4096);
    _labelOrder.reserve(MAX_LABELS);
    _uiOrder.reserve(64);
    _meshOrder.reserve(1024);
    _runs.reserve(1024);
    for (auto& b : _dynamic) b.cpu.reserve(64 * 1024);
    // The default alignment of 4 would expect padding after rows of the one-byte glyph page: a row
    // 510 texels wide would be read as 512 bytes and the page would come out skewed. This is
    // context state and holds for the later uploads in UploadPages too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return Result::Ok();
}

// Copies the batch's CPU vertices to its buffer. The count is taken even when it is zero, which
// makes DrawBatch skip the batch instead of drawing the previous contents.
void GlRenderer::Upload(Batch& batch, GLenum usage) {
    batch.count = batch.cpu.size();
    const std::size_t bytes = batch.count * sizeof(MeshVertex);
    glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
    // A streamed buffer is reallocated only when outgrown: 600 bytes written into a capacity of
    // 1000 leave an old tail, which the count keeps out of the draw. A static buffer gets fresh
    // storage on each rebuild, never smaller than before.
    if (bytes > batch.capacity || usage == GL_STATIC_DRAW) {
        batch.capacity = std::max(bytes, batch.capacity);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.capacity), nullptr, usage);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.cpu.data());
    }
}

// Fills _meshOrder with the drawable meshes of one kind, nearest first, so the depth test can drop
// hidden pixels early. Both kinds share the vector, so a caller must finish with the result before
// the next call.
void GlRenderer::SortMeshes(bool isStatic) {
    // The game camera only slides between passages and never turns, so an order along its
    // forward axis made once for the static batch stays front to back wherever it goes.
    const Camera* camera = Camera::main();
    const Vector3 forward = camera != nullptr
                                ? camera->transform().rotation() * Vector3(0.0f, 0.0f, 1.0f)
                                : Vector3(0.0f, 0.0f, 1.0f);
    _meshOrder.clear();
    for (const MeshRenderer* r : MeshRenderer::All()) {
        if (r->isStatic != isStatic || !Drawn(r)) continue;
        // The key is the position along the forward axis, without subtracting the camera's own.
        // That would shift all keys equally: with forward (0, 0, 1), objects at z 5 and 12 sort
        // the same wherever the camera stands.
        _meshOrder.emplace_back(glm::dot(r->transform().position(), forward), r);
    }
    // In place (introsort), so a frame allocates nothing once the vector has grown.
    std::sort(_meshOrder.begin(), _meshOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Bakes static meshes into world space, one batch per material, and notes which vertices belong to
// which mesh so DrawBatch can cull them separately. Later changes to a static transform show only
// after another rebuild, which Render starts when the mesh revision differs.
void GlRenderer::RebuildStatic() {
    for (auto& b : _static) {
        b.cpu.clear();
        b.ranges.clear();
    }
    SortMeshes(true);
    for (const auto& [depth, r] : _meshOrder) {
        Batch& batch = _static[static_cast<int>(r->material)];
        const std::size_t first = batch.cpu.size();
        AppendTransformed(batch.cpu, *r->mesh, r->transform().localToWorldMatrix(), r->material);
        // Ranges are stored in append order, so they cover the batch without gaps and run from
        // near to far.
        Batch::Range range{first, batch.cpu.size() - first, {}};
        // The box grows from a real vertex, not from zero, which would stretch it to the world
        // origin. SortMeshes has already dropped empty meshes, so this element exists.
        range.bounds = {batch.cpu[first].position, batch.cpu[first].position};
        for (std::size_t i = first; i < batch.cpu.size(); ++i) {
            range.bounds.min = glm::min(range.bounds.min, batch.cpu[i].position);
            range.bounds.max = glm::max(range.bounds.max, batch.cpu[i].position);
        }
        // Room for the waves, which lift water in the vertex stage.
        range.bounds.min -= Vector3(WAVE_ROOM);
        range.bounds.max += Vector3(WAVE_ROOM);
        batch.ranges.push_back(range);
    }
    // Empty batches are uploaded as well, so that one whose last mesh has gone gets a count of
    // zero.
    for (auto& b : _static) Upload(b, GL_STATIC_DRAW);
    _staticRevision = MeshRenderer::Revision();
}

// Rebuilds the moving meshes' batches from scratch each frame. Culling happens here, before the
// vertices are copied, so these batches keep no ranges and DrawBatch draws them whole.
void GlRenderer::StreamDynamic(const Matrix4& viewProjection) {
    for (auto& b : _dynamic) b.cpu.clear();
    SortMeshes(false);
    for (const auto& [depth, r] : _meshOrder) {
        const Matrix4 m = r->transform().localToWorldMatrix();
        Bounds local = r->mesh->bounds();
        local.min -= Vector3(WAVE_ROOM);
        local.max += Vector3(WAVE_ROOM);
        if (OutsideView(viewProjection, TransformBounds(local, m))) continue;
        AppendTransformed(_dynamic[static_cast<int>(r->material)].cpu, *r->mesh,
                          r->transform().localToWorldMatrix(), r->material);
    }
    for (auto& b : _dynamic) Upload(b, GL_STREAM_DRAW);
}

// Makes no GL calls: it gathers the values shared by the mesh programs, and SelectMeshMode uploads
// them on first use. The camera must exist, which Render checks, and this must run before
// StillSceneKey and the mesh draws of the frame.
void GlRenderer::UseMeshProgram(const Matrix4& viewProjection, float time) {
    const Camera* camera = Camera::main();
    MeshFrame& f = _meshFrame;
    f.viewProjection = viewProjection;
    f.time = time;
    f.light = glm::normalize(Vector3(-0.45f, 0.8f, -0.5f));
    f.lightColor = Palette::Get("key_light");
    f.skyColor = Palette::Get("ambient_sky");
    f.groundColor = Palette::Get("ambient_ground");
    f.fogColor = Palette::Get("fog");
    f.eye = camera->transform().position();
    f.forward = camera->transform().rotation() * Vector3(0.0f, 0.0f, 1.0f);
    // With all bits cleared, each program receives the new values when it is next selected.
    // Otherwise it would draw with the last frame's camera and time.
    _meshModeSet = 0;
}

void GlRenderer::SelectMeshMode(MeshMode mode) {
    const auto m = static_cast<std::size_t>(mode);
    glUseProgram(_meshPrograms[m]);
    // Each program's uniforms once a frame; after that switching is only the program.
    if ((_meshModeSet & (1u << m)) != 0) return;
    // One bit per mode: Water is 1 and sets the value 2, White is 3 and sets 8. Uniform values
    // stay with their program, so selecting a marked mode again needs no upload.
    _meshModeSet |= 1u << m;
    const MeshUniforms& u = _meshUniforms[m];
    const MeshFrame& f = _meshFrame;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform1f(u.time, f.time);
    glUniform3f(u.lightDirection, f.light.x, f.light.y, f.light.z);
    SetColor(u.lightColor, f.lightColor);
    SetColor(u.skyColor, f.skyColor);
    SetColor(u.groundColor, f.groundColor);
    SetColor(u.fogColor, f.fogColor);
    glUniform3f(u.cameraPosition, f.eye.x, f.eye.y, f.eye.z);
    glUniform3f(u.cameraForward, f.forward.x, f.forward.y, f.forward.z);
    // The fog range is constant, as is the light direction, so neither appears in StillSceneKey.
    // If either is made to vary, the key has to include it or a kept picture would go stale.
    glUniform2f(u.fogRange, 34.0f, 70.0f);
}

void GlRenderer::DrawBatch(Batch& b, const Matrix4& viewProjection) {
    if (b.count == 0) return;
    _runs.clear();
    // No ranges means a dynamic batch, already culled. A static batch without ranges has no
    // vertices either and has returned above.
    if (b.ranges.empty()) {
        AppendRun(_runs, 0, b.count);
    } else {
        for (const Batch::Range& range : b.ranges) {
            if (!OutsideView(viewProjection, range.bounds))
                AppendRun(_runs, range.first, range.count);
        }
        // Closing gaps draws some parts that are out of view, trading a few extra vertices for
        // fewer draw calls. The picture does not change, as those parts are clipped.
        MergeRuns(_runs, MAX_STATIC_RUNS);
    }
    if (_runs.empty()) return;
    glBindVertexArray(b.vao);
    for (const DrawRun& run : _runs) {
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++_drawCalls;
    }
}

// Sets all the state it needs, because it runs both in the ordinary frame and inside a capture.
// With `coverage` the same geometry is drawn by the White program, so both captures have the same
// outlines.
void GlRenderer::DrawStaticOpaque(const Matrix4& viewProjection, bool coverage) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Solid parts are closed and wound outward, so their back faces are never seen: culling
    // them halves what is set up and shaded.
    glEnable(GL_CULL_FACE);
    SelectMeshMode(coverage ? MeshMode::White : MeshMode::Lit);
    DrawBatch(_static[static_cast<int>(MaterialKind::Opaque)], viewProjection);
}

void GlRenderer::DrawDynamicOpaque(const Matrix4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    SelectMeshMode(MeshMode::Lit);
    DrawBatch(_dynamic[static_cast<int>(MaterialKind::Opaque)], viewProjection);
}

void GlRenderer::DrawWater(const Matrix4& viewProjection) {
    // Water is a single face seen from above and stays double-sided.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    SelectMeshMode(MeshMode::Water);
    DrawBatch(_static[static_cast<int>(MaterialKind::Water)], viewProjection);
    DrawBatch(_dynamic[static_cast<int>(MaterialKind::Water)], viewProjection);
}

// Runs last among the mesh passes and relies on the depth test they left enabled. The depths of
// ground and water must already be written for shadows to be hidden properly.
void GlRenderer::DrawShadows(const Matrix4& viewProjection) {
    glDisable(GL_CULL_FACE);
    SelectMeshMode(MeshMode::Unlit);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque. A shadow of alpha 0.4 over alpha
    // 1 gives 0.4 + 0.6 = 1, while the colour factors would give 0.16 + 0.6 = 0.76.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows are tested against depth but do not write it, so overlapping ones blend instead of
    // cutting each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls shadows slightly towards the viewer, so faces lying flush on a
    // surface do not flicker against it.
    glPolygonOffset(-1.0f, -4.0f);
    DrawBatch(_static[static_cast<int>(MaterialKind::Shadow)], viewProjection);
    DrawBatch(_dynamic[static_cast<int>(MaterialKind::Shadow)], viewProjection);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

// Collects what the picture of the static solids depends on, so the kept copy can be matched
// against the current frame. Call it after UseMeshProgram; a new input to that picture must be
// added here as well.
StaticLayer::Key GlRenderer::StillSceneKey(const Camera& camera, int x, int y, int width,
                                           int height, int drawableWidth,
                                           int drawableHeight) const {
    // The lighting is what UseMeshProgram took for this frame.
    const MeshFrame& f = _meshFrame;
    StaticLayer::Key key;
    key.viewProjection = f.viewProjection;
    key.x = x, key.y = y, key.width = width, key.height = height;
    key.drawableWidth = drawableWidth, key.drawableHeight = drawableHeight;
    key.staticRevision = MeshRenderer::Revision();
    key.sky = camera.backgroundColor;
    key.light = f.lightColor;
    key.skyAmbient = f.skyColor;
    key.groundAmbient = f.groundColor;
    key.fog = f.fogColor;
    return key;
}

void GlRenderer::BuildLabels(const DeviceScreen& device, float pixelsPerDevicePixel) {
    _labels.Clear();
    _labelOrder.clear();
    const Camera* camera = Camera::main();
    if (camera == nullptr || !FontAtlas::IsLoaded()) return;
    for (const WorldLabel* label : WorldLabel::All()) {
        if (_labelOrder.size() == MAX_LABELS) break;
        if (label->text().empty() || !label->gameObject().activeInHierarchy()) continue;
        const Vector3 screen =
            camera->WorldToScreenPoint(label->transform().position() + label->offset);
        if (screen.z <= 0.0f) continue;
        // Labels over other passages are far off the screen; a quarter screen of slack keeps
        // the edges of long ones that are partly in.
        const float slackX = static_cast<float>(device.width) * 0.25f;
        const float slackY = static_cast<float>(device.height) * 0.25f;
        if (screen.x < -slackX || screen.x > static_cast<float>(device.width) + slackX ||
            screen.y < -slackY || screen.y > static_cast<float>(device.height) + slackY)
            continue;
        _labelOrder.emplace_back(screen.z, label);
    }
    // Far labels first, so near ones are drawn over them.
    std::sort(_labelOrder.begin(), _labelOrder.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    for (const auto& [depth, label] : _labelOrder) {
        const Vector3 screen =
            camera->WorldToScreenPoint(label->transform().position() + label->offset);
        const float unitsHigh =
            camera->orthographic ? camera->orthographicSize * 2.0f : depth * tanHalf * 2.0f;
        const float capPixels = label->worldHeight * static_cast<float>(device.height) / unitsHigh;
        // Cap height is about 0.7 of the baked pixel height.
        const float size = capPixels / 0.7f;
        const float width = FontAtlas::MeasureWidth(label->text(), label->style, size);
        // Price tags near an edge slide in rather than run off the screen.
        const Vector2 corner = WorldLabel::FitOnScreen({screen.x, screen.y}, width, capPixels,
                                                       device.safeArea(), capPixels * 0.3f);
        const Vector2 baseline = corner;
        const std::size_t first = _labels.vertices().size();
        if (label->outline) {
            FontAtlas::AppendOutlinedRun(_labels, label->text(), label->style, size, baseline,
                                         label->color, label->outlineColor,
                                         FontAtlas::ON_EDGE - LABEL_OUTLINE);
        } else {
            FontAtlas::AppendRun(_labels, label->text(), label->style, size, baseline,
                                 label->color);
        }
        const std::uint8_t softness = LabelSoftness(size * pixelsPerDevicePixel);
        _labels.SetSoftnessFrom(first, softness);
        // Glyph boxes carry the field's whole padding; what lies beyond the outline and its
        // smoothing is blended as nothing, so the quads are trimmed to what can show.
        const float reach = label->outline ? static_cast<float>(LABEL_OUTLINE) / TEXEL_FIELD : 0.0f;
        const float smoothing = static_cast<float>(softness) / TEXEL_FIELD;
        const float spare = static_cast<float>(FontAtlas::SDF_PADDING) - reach - smoothing - 0.5f;
        if (spare > 0.0f) {
            InsetGlyphQuads(_labels.EditVertices(first), spare * size / FontAtlas::BAKE_SIZE);
        }
    }
}

// Uploads a page only when its revision has changed. It binds textures on whichever unit is
// active, so it runs at the start of Render, before the units are set up for drawing.
void GlRenderer::UploadPages() {
    if (FontAtlas::IsLoaded() && FontAtlas::PageRevision() != _glyphRevision) {
        glBindTexture(GL_TEXTURE_2D, _glyphTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::PageWidth(), FontAtlas::PageHeight(), 0,
                     GL_RED, GL_UNSIGNED_BYTE, FontAtlas::PagePixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _glyphRevision = FontAtlas::PageRevision();
    }
    const UiSpritePage* page = UiDrawLists::SpritePage();
    // The page's address is compared as well as its revision, since two different pages may carry
    // the same number.
    if (page != nullptr && page->width > 0 &&
        (page != _spritePage || page->revision != _spriteRevision)) {
        glBindTexture(GL_TEXTURE_2D, _spriteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page->width, page->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, page->rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _spriteRevision = page->revision;
    }
    // Stored even when nothing was uploaded: a null here makes Render bind the white texture
    // instead of the sprite page.
    _spritePage = page;
}

void GlRenderer::UseTextProgram(GLuint program, const TextUniforms& uniforms,
                                const DeviceScreen& device) {
    glUseProgram(program);
    glUniform2f(uniforms.screen, static_cast<float>(device.width),
                static_cast<float>(device.height));
    // Units 0 and 1 must match the textures Render binds before the blended passes.
    glUniform1i(uniforms.sprite, 0);
    glUniform1i(uniforms.glyph, 1);
}

// Writes the whole list from the start of the stream's buffers and draws it in one call. Sprites,
// labels and UI each have a stream, so no buffer is rewritten after a draw in the same frame.
void GlRenderer::DrawList(Stream2D& stream, const UiDrawList& list) {
    if (list.empty()) return;
    const std::size_t vbytes = list.vertices().size_bytes();
    const std::size_t ibytes = list.indices().size_bytes();
    glBindVertexArray(stream.vao);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, so the upload below needs it
    // set explicitly.
    glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
    if (vbytes > stream.vboCapacity) {
        // Doubling leaves room to grow: a list of 1000 bytes that does not fit gets 2000, so small
        // increases later cause no new allocation.
        stream.vboCapacity = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.vboCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices().data());
    if (ibytes > stream.iboCapacity) {
        stream.iboCapacity = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.iboCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes),
                    list.indices().data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.indices().size()), GL_UNSIGNED_INT,
                   nullptr);
    ++_drawCalls;
}

void GlRenderer::EnsureSceneTarget(int width, int height) {
    // Called each graded frame, so an unchanged size returns at once. A new size gives the same
    // texture and renderbuffer fresh storage.
    if (_sceneFbo != 0 && width == _sceneWidth && height == _sceneHeight) return;
    if (_sceneFbo == 0) {
        glGenFramebuffers(1, &_sceneFbo);
        glGenTextures(1, &_sceneColor);
        glGenRenderbuffers(1, &_sceneDepth);
    }
    glBindTexture(GL_TEXTURE_2D, _sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The target has exactly the viewport's size, so each texel lands on one pixel and needs no
    // filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Errorf("render", "post-process target {}x{} is incomplete; pass skipped", width,
                    height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &_sceneFbo);
        // A zero name tells Render that there is no target, and it then draws the scene straight
        // to the screen without the grade.
        _sceneFbo = 0;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _sceneWidth = width;
    _sceneHeight = height;
}

// Expects an active material, the screen framebuffer bound and the viewport restored; Render sees
// to all three before calling.
void GlRenderer::DrawPostProcess() {
    const PostProcessMaterial* m = PostProcess::Active();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(_postProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _sceneColor);
    glUniform1i(glGetUniformLocation(_postProgram, "uScene"), 0);
    glUniform4f(glGetUniformLocation(_postProgram, "uColor"), m->color.r, m->color.g, m->color.b,
                m->color.a);
    glUniform4f(glGetUniformLocation(_postProgram, "uPillowColor"), m->pillowColor.r,
                m->pillowColor.g, m->pillowColor.b, m->pillowColor.a);
    glUniform1f(glGetUniformLocation(_postProgram, "uSaturation"), m->saturation);
    glUniform2f(glGetUniformLocation(_postProgram, "uPillow"), m->pillowInner, m->pillowOuter);
    glBindVertexArray(_postVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

void GlRenderer::Render(int drawableWidth, int drawableHeight, const DeviceScreen& device,
                        float time) {
    _drawCalls = 0;
    UploadPages();
    const Letterbox box = Letterbox::Fit(drawableWidth, drawableHeight, device);

    const auto vx = static_cast<GLint>(std::lround(box.viewport.x));
    const auto vy = static_cast<GLint>(std::lround(box.viewport.y));
    const auto vw = static_cast<GLsizei>(std::lround(box.viewport.width));
    const auto vh = static_cast<GLsizei>(std::lround(box.viewport.height));
    const bool bars = vx > 0 || vy > 0 || vw < drawableWidth || vh < drawableHeight;

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (bars) {
        // Only a window of another shape has bars; the screen itself is cleared below.
        const Color barColor = Palette::Get("letterbox");
        glClearColor(barColor.r, barColor.g, barColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);

    // With a post-process material the scene goes to an offscreen target first, and the pass
    // draws it into the screen; the HUD is drawn after, untouched by the grade.
    const PostProcessMaterial* grade = PostProcess::Active();
    const bool wantPost = grade != nullptr && !IsNeutral(*grade);
    if (wantPost) EnsureSceneTarget(vw, vh);
    const bool post = wantPost && _sceneFbo != 0;
    if (post) {
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, vw, vh);
    }

    _uiOrder.clear();
    for (const UiDrawList* list : UiDrawLists::All()) {
        if (list->visible && !list->empty()) _uiOrder.push_back(list);
    }
    // Insertion sort: stable, and (unlike std::stable_sort) never takes a temporary buffer.
    for (std::size_t i = 1; i < _uiOrder.size(); ++i) {
        const UiDrawList* list = _uiOrder[i];
        std::size_t j = i;
        for (; j > 0 && _uiOrder[j - 1]->sortingOrder > list->sortingOrder; --j) {
            _uiOrder[j] = _uiOrder[j - 1];
        }
        _uiOrder[j] = list;
    }

    const Camera* camera = Camera::main();
    const Color sky = camera != nullptr ? camera->backgroundColor : Palette::Get("fog");
    Matrix4 viewProjection{1.0f};
    bool still = false;
    if (camera != nullptr) {
        viewProjection = camera->viewProjectionMatrix();
        if (_staticRevision != MeshRenderer::Revision()) RebuildStatic();
        StreamDynamic(viewProjection);
        UseMeshProgram(viewProjection, time);
        // Graded frames draw into their own target and are not kept.
        if (!post) {
            still =
                _still.Begin(StillSceneKey(*camera, vx, vy, vw, vh, drawableWidth, drawableHeight));
            if (!still && _still.WantsCapture()) {
                ++_statistics.captures;
                _still.BeginCapture({sky.r, sky.g, sky.b, 1.0f});
                DrawStaticOpaque(viewProjection, false);
                if (_still.WantsCoverage()) {
                    _still.BeginCoverage();
                    DrawStaticOpaque(viewProjection, true);
                }
                _still.EndCapture();
                still = _still.valid();
            }
        }
    }

    // The UI's order is known before the scene is drawn, so rows an opaque strip of it hides
    // are left out of the scene (the still copy, taken above, keeps the whole view). Two
    // pixels of margin keep the strip's smoothed edge over drawn scene. Rows left out hold
    // whatever the buffer held; the strip covers them.
    const auto hiddenScissor = [&] {
        if (post) return;
        const HiddenRows hidden =
            FindHiddenRows(_uiOrder, _spritePage, static_cast<float>(device.width),
                           static_cast<float>(device.height));
        if (hidden.top <= 0.0f && hidden.bottom <= 0.0f) return;
        const float scale = static_cast<float>(vh) / static_cast<float>(device.height);
        const int top = std::max(static_cast<int>(std::floor(hidden.top * scale)) - 2, 0);
        const int bottom = std::max(static_cast<int>(std::floor(hidden.bottom * scale)) - 2, 0);
        if (top + bottom >= vh) return;
        glScissor(vx, vy + bottom, vw, vh - top - bottom);
    };

    // An opaque copy covers the whole viewport, clear colour included.
    const bool laidFirst = still && _still.LaidBeforeSea();
    if (!laidFirst) {
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // After the clear: a clear of the whole buffer is nearly free where a scissored one is
    // drawn like any other pass.
    hiddenScissor();

    if (camera != nullptr) {
        const auto layKept = [this] {
            _still.Composite();
            ++_drawCalls;
        };
        if (still && !laidFirst) {
            // The sea between the wholly covered tiles and the edge tiles, so the kept
            // statics' smoothed edges blend into it.
            if (_still.CompositeCovered()) ++_drawCalls;
            DrawWater(viewProjection);
            if (_still.CompositeEdges()) ++_drawCalls;
            DrawDynamicOpaque(viewProjection);
        } else {
            if (laidFirst) {
                layKept();
            } else {
                DrawStaticOpaque(viewProjection, false);
            }
            DrawDynamicOpaque(viewProjection);
            // Water after the solid parts, so the depth test drops the sea under islands.
            DrawWater(viewProjection);
        }
        DrawShadows(viewProjection);
    }

    if (post) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        DrawPostProcess();
    }
    glScissor(vx, vy, vw, vh);

    // World sprites, labels and the UI: blended, no depth; their shaders write premultiplied
    // colour.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _spritePage != nullptr ? _spriteTexture : _whiteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glyphTexture);
    glActiveTexture(GL_TEXTURE0);

    // World sprites lie in the scene, under the labels.
    _sprites.Clear();
    if (camera != nullptr) BuildWorldSprites(*camera, device, _sprites);
    if (!_sprites.empty()) {
        UseTextProgram(_uiProgram, _ui, device);
        DrawList(_spriteStream, _sprites);
    }

    BuildLabels(device, box.scale);
    if (!_labels.empty()) {
        UseTextProgram(_labelProgram, _label, device);
        DrawList(_labelStream, _labels);
    }

    // Every canvas shares the program, pages and blending, so they go out as one list in
    // order: one upload a frame, where a buffer rewritten between draws would make the driver
    // wait for the draws already queued.
    _uiBatch.Clear();
    for (const UiDrawList* list : _uiOrder) _uiBatch.Append(*list);
    if (!_uiBatch.empty()) {
        UseTextProgram(_uiProgram, _ui, device);
        DrawList(_uiStream, _uiBatch);
    }

    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    ++_statistics.frames;
    if (still) ++_statistics.kept;
    _statistics.drawCalls += _drawCalls;
    _statistics.keptOff = _still.disabled();
}

} // namespace platform::desktop
