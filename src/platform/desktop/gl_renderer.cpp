// Frame drawing for the GLES 3 renderer.
#include "platform/desktop/gl_renderer.h"

#include "platform/camera.h"
#include "platform/desktop/gl_program.h"
#include "platform/font_atlas.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/post_process.h"
#include "platform/world_label.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace platform::desktop {
namespace {

constexpr std::size_t MAX_LABELS = 256;

void SetColor(GLint location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

bool Drawn(const MeshRenderer* r) {
    return r->mesh && !r->mesh->vertices.empty() && r->gameObject().activeInHierarchy();
}

void AppendTransformed(std::vector<MeshVertex>& out, const Mesh& mesh, const Matrix4& m) {
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(m));
    for (MeshVertex v : mesh.vertices) {
        v.position = Vector3(m * Vector4(v.position, 1.0f));
        v.normal = normalMatrix * v.normal;
        out.push_back(v);
    }
}

} // namespace

GlRenderer::~GlRenderer() {
    for (auto* set : {&_static, &_dynamic}) {
        for (auto& b : *set) {
            glDeleteBuffers(1, &b.vbo);
            glDeleteVertexArrays(1, &b.vao);
        }
    }
    for (auto* s : {&_labelStream, &_uiStream}) {
        glDeleteBuffers(1, &s->vbo);
        glDeleteBuffers(1, &s->ibo);
        glDeleteVertexArrays(1, &s->vao);
    }
    GLuint textures[] = {_glyphTexture, _spriteTexture, _whiteTexture};
    glDeleteTextures(3, textures);
    glDeleteProgram(_meshProgram);
    glDeleteProgram(_uiProgram);
    glDeleteProgram(_postProgram);
    glDeleteFramebuffers(1, &_sceneFbo);
    glDeleteTextures(1, &_sceneColor);
    glDeleteRenderbuffers(1, &_sceneDepth);
    glDeleteVertexArrays(1, &_postVao);
}

Result GlRenderer::Init() {
    UiDrawLists::SetDrawn(true);
    if (auto r = BuildProgram("mesh", MESH_VERTEX_SHADER, MESH_FRAGMENT_SHADER, _meshProgram); !r)
        return r;
    if (auto r = BuildProgram("ui", UI_VERTEX_SHADER, UI_FRAGMENT_SHADER, _uiProgram); !r) return r;
    if (auto r = BuildProgram("post", POST_VERTEX_SHADER, POST_FRAGMENT_SHADER, _postProgram); !r)
        return r;
    glGenVertexArrays(1, &_postVao);
    for (auto* set : {&_static, &_dynamic}) {
        for (auto& b : *set) {
            glGenVertexArrays(1, &b.vao);
            glGenBuffers(1, &b.vbo);
            glBindVertexArray(b.vao);
            glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
            MeshVertexLayout();
        }
    }
    for (auto* s : {&_labelStream, &_uiStream}) {
        glGenVertexArrays(1, &s->vao);
        glGenBuffers(1, &s->vbo);
        glGenBuffers(1, &s->ibo);
        glBindVertexArray(s->vao);
        glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->ibo);
        UiVertexLayout();
    }
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &_glyphTexture);
    glGenTextures(1, &_spriteTexture);

    _labels.Reserve(MAX_LABELS * 48 * 2);
    _labelOrder.reserve(MAX_LABELS);
    _uiOrder.reserve(64);
    _meshOrder.reserve(1024);
    for (auto& b : _dynamic) b.cpu.reserve(64 * 1024);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return Result::Ok();
}

void GlRenderer::Upload(Batch& batch, GLenum usage) {
    batch.count = batch.cpu.size();
    const std::size_t bytes = batch.count * sizeof(MeshVertex);
    glBindBuffer(GL_ARRAY_BUFFER, batch.vbo);
    if (bytes > batch.capacity || usage == GL_STATIC_DRAW) {
        batch.capacity = std::max(bytes, batch.capacity);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.capacity), nullptr, usage);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.cpu.data());
    }
}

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
        _meshOrder.emplace_back(glm::dot(r->transform().position(), forward), r);
    }
    // In place (introsort), so a frame allocates nothing once the vector has grown.
    std::sort(_meshOrder.begin(), _meshOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

void GlRenderer::RebuildStatic() {
    for (auto& b : _static) b.cpu.clear();
    SortMeshes(true);
    for (const auto& [depth, r] : _meshOrder) {
        AppendTransformed(_static[static_cast<int>(r->material)].cpu, *r->mesh,
                          r->transform().localToWorldMatrix());
    }
    for (auto& b : _static) Upload(b, GL_STATIC_DRAW);
    _staticRevision = MeshRenderer::Revision();
}

void GlRenderer::StreamDynamic() {
    for (auto& b : _dynamic) b.cpu.clear();
    SortMeshes(false);
    for (const auto& [depth, r] : _meshOrder) {
        AppendTransformed(_dynamic[static_cast<int>(r->material)].cpu, *r->mesh,
                          r->transform().localToWorldMatrix());
    }
    for (auto& b : _dynamic) Upload(b, GL_STREAM_DRAW);
}

void GlRenderer::DrawMeshes(const Matrix4& viewProjection, float time) {
    const Camera* camera = Camera::main();
    glUseProgram(_meshProgram);
    glUniformMatrix4fv(glGetUniformLocation(_meshProgram, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform1f(glGetUniformLocation(_meshProgram, "uTime"), time);
    const Vector3 light = glm::normalize(Vector3(-0.45f, 0.8f, -0.5f));
    glUniform3f(glGetUniformLocation(_meshProgram, "uLightDirection"), light.x, light.y, light.z);
    SetColor(glGetUniformLocation(_meshProgram, "uLightColor"), Palette::Get("key_light"));
    SetColor(glGetUniformLocation(_meshProgram, "uSkyColor"), Palette::Get("ambient_sky"));
    SetColor(glGetUniformLocation(_meshProgram, "uGroundColor"), Palette::Get("ambient_ground"));
    SetColor(glGetUniformLocation(_meshProgram, "uFogColor"), Palette::Get("fog"));
    const Vector3 eye = camera->transform().position();
    const Vector3 forward = camera->transform().rotation() * Vector3(0.0f, 0.0f, 1.0f);
    glUniform3f(glGetUniformLocation(_meshProgram, "uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform3f(glGetUniformLocation(_meshProgram, "uCameraForward"), forward.x, forward.y,
                forward.z);
    glUniform2f(glGetUniformLocation(_meshProgram, "uFogRange"), 34.0f, 70.0f);
    const GLint mode = glGetUniformLocation(_meshProgram, "uMode");

    const auto draw = [&](Batch& b) {
        if (b.count == 0) return;
        glBindVertexArray(b.vao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.count));
        ++_drawCalls;
    };
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUniform1i(mode, 0);
    draw(_static[static_cast<int>(MaterialKind::Opaque)]);
    draw(_dynamic[static_cast<int>(MaterialKind::Opaque)]);
    glUniform1i(mode, 1);
    draw(_static[static_cast<int>(MaterialKind::Water)]);
    draw(_dynamic[static_cast<int>(MaterialKind::Water)]);
    glUniform1i(mode, 2);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    draw(_static[static_cast<int>(MaterialKind::Shadow)]);
    draw(_dynamic[static_cast<int>(MaterialKind::Shadow)]);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlRenderer::BuildLabels(const DeviceScreen& device) {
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
        const Vector2 baseline{screen.x - width * 0.5f, screen.y - capPixels * 0.5f};
        if (label->outline) {
            FontAtlas::AppendOutlinedRun(_labels, label->text(), label->style, size, baseline,
                                         label->color, label->outlineColor,
                                         FontAtlas::ON_EDGE - 48);
        } else {
            FontAtlas::AppendRun(_labels, label->text(), label->style, size, baseline,
                                 label->color);
        }
    }
}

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
    _spritePage = page;
}

void GlRenderer::DrawList(Stream2D& stream, const UiDrawList& list, const DeviceScreen& device) {
    if (list.empty()) return;
    const std::size_t vbytes = list.vertices().size_bytes();
    const std::size_t ibytes = list.indices().size_bytes();
    glBindVertexArray(stream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
    if (vbytes > stream.vboCapacity) {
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
    glUseProgram(_uiProgram);
    glUniform2f(glGetUniformLocation(_uiProgram, "uScreen"), static_cast<float>(device.width),
                static_cast<float>(device.height));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.indices().size()), GL_UNSIGNED_INT,
                   nullptr);
    ++_drawCalls;
}

void GlRenderer::EnsureSceneTarget(int width, int height) {
    if (_sceneFbo != 0 && width == _sceneWidth && height == _sceneHeight) return;
    if (_sceneFbo == 0) {
        glGenFramebuffers(1, &_sceneFbo);
        glGenTextures(1, &_sceneColor);
        glGenRenderbuffers(1, &_sceneDepth);
    }
    glBindTexture(GL_TEXTURE_2D, _sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
        _sceneFbo = 0;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _sceneWidth = width;
    _sceneHeight = height;
}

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

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    const Color bars = Palette::Get("letterbox");
    glClearColor(bars.r, bars.g, bars.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const auto vx = static_cast<GLint>(std::lround(box.viewport.x));
    const auto vy = static_cast<GLint>(std::lround(box.viewport.y));
    const auto vw = static_cast<GLsizei>(std::lround(box.viewport.width));
    const auto vh = static_cast<GLsizei>(std::lround(box.viewport.height));
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);

    // With a post-process material the scene goes to an offscreen target first, and the pass
    // draws it into the screen; the HUD is drawn after, untouched by the grade.
    if (PostProcess::Active() != nullptr) EnsureSceneTarget(vw, vh);
    const bool post = PostProcess::Active() != nullptr && _sceneFbo != 0;
    if (post) {
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, vw, vh);
    }

    const Camera* camera = Camera::main();
    const Color sky = camera != nullptr ? camera->backgroundColor : Palette::Get("fog");
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera != nullptr) {
        if (_staticRevision != MeshRenderer::Revision()) RebuildStatic();
        StreamDynamic();
        DrawMeshes(camera->viewProjectionMatrix(), time);
    }

    if (post) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        DrawPostProcess();
    }

    // World labels and the UI: blended, no depth.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_uiProgram);
    glUniform1i(glGetUniformLocation(_uiProgram, "uSprite"), 0);
    glUniform1i(glGetUniformLocation(_uiProgram, "uGlyph"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _spritePage != nullptr ? _spriteTexture : _whiteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glyphTexture);
    glActiveTexture(GL_TEXTURE0);

    BuildLabels(device);
    DrawList(_labelStream, _labels, device);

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
    for (const UiDrawList* list : _uiOrder) DrawList(_uiStream, *list, device);

    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace platform::desktop
