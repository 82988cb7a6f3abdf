// The OpenGL ES 3 renderer: the 3D scene through the main camera (static geometry merged per
// material, moving meshes streamed), world labels, then every UI draw list, all inside the
// letterboxed device screen. Buffers only grow, so a steady frame allocates nothing.
#pragma once

#include "platform/desktop/gl_program.h"
#include "platform/desktop/static_layer.h"
#include "platform/desktop/view_culling.h"
#include "platform/display.h"
#include "platform/mesh.h"
#include "platform/render_backend.h"
#include "platform/result.h"
#include "platform/ui_draw_list.h"

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {
class Camera;
class MeshRenderer;
class WorldLabel;
} // namespace platform

namespace platform::desktop {

class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    Result Init();
    void Render(int drawableWidth, int drawableHeight, const DeviceScreen& device, float time);
    int drawCalls() const { return _drawCalls; }
    const RenderStatistics& statistics() const { return _statistics; }

private:
    static constexpr int MATERIALS = 3;

    struct Batch {
        GLuint vao = 0, vbo = 0;
        std::size_t capacity = 0; // bytes allocated on the GPU
        std::size_t count = 0;    // vertices
        std::vector<MeshVertex> cpu;
        // Static batches: each mesh's stretch and world box, nearest first, so what the
        // camera cannot see is left out of the draw.
        struct Range {
            std::size_t first = 0, count = 0;
            Bounds bounds;
        };
        std::vector<Range> ranges;
    };
    struct Stream2D {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::size_t vboCapacity = 0, iboCapacity = 0;
    };

    void SortMeshes(bool isStatic);
    void RebuildStatic();
    void StreamDynamic(const Matrix4& viewProjection);
    void Upload(Batch& batch, GLenum usage);
    // Takes this frame's camera, time and lighting for the mesh programs (once a frame, before
    // any mesh is drawn); SelectMeshMode switches between them.
    void UseMeshProgram(const Matrix4& viewProjection, float time);
    void SelectMeshMode(MeshMode mode);
    // Draws the stretches of a batch the camera can see.
    void DrawBatch(Batch& batch, const Matrix4& viewProjection);
    // `coverage`: plain white, for the kept copy's coverage pass.
    void DrawStaticOpaque(const Matrix4& viewProjection, bool coverage);
    void DrawDynamicOpaque(const Matrix4& viewProjection);
    void DrawWater(const Matrix4& viewProjection);
    void DrawShadows(const Matrix4& viewProjection);
    StaticLayer::Key StillSceneKey(const Camera& camera, int x, int y, int width, int height,
                                   int drawableWidth, int drawableHeight) const;
    void BuildLabels(const DeviceScreen& device, float pixelsPerDevicePixel);
    void DrawList(Stream2D& stream, const UiDrawList& list);
    void UploadPages();
    // The offscreen scene target the post-process pass reads; grows or shrinks to the viewport.
    void EnsureSceneTarget(int width, int height);
    void DrawPostProcess();

    // Uniform locations of the mesh program, looked up once.
    struct MeshUniforms {
        GLint viewProjection = -1, time = -1, lightDirection = -1, lightColor = -1;
        GLint skyColor = -1, groundColor = -1, fogColor = -1, fogRange = -1;
        GLint cameraPosition = -1, cameraForward = -1;
    };
    // The UI and label programs share the vertex stage and these uniforms.
    struct TextUniforms {
        GLint screen = -1, sprite = -1, glyph = -1;
    };

    void UseTextProgram(GLuint program, const TextUniforms& uniforms, const DeviceScreen& device);

    // This frame's values for the mesh programs' uniforms.
    struct MeshFrame {
        Matrix4 viewProjection{1.0f};
        float time = 0.0f;
        Vector3 light{0.0f}, eye{0.0f}, forward{0.0f};
        Color lightColor, skyColor, groundColor, fogColor;
    };
    std::array<GLuint, MESH_MODES> _meshPrograms{};
    std::array<MeshUniforms, MESH_MODES> _meshUniforms{};
    MeshFrame _meshFrame;
    std::uint32_t _meshModeSet = 0; // programs given this frame's uniforms, one bit each
    GLuint _uiProgram = 0, _labelProgram = 0, _postProgram = 0;
    TextUniforms _ui, _label;
    GLuint _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0, _postVao = 0;
    int _sceneWidth = 0, _sceneHeight = 0;
    std::array<Batch, MATERIALS> _static{};
    std::array<Batch, MATERIALS> _dynamic{};
    std::uint64_t _staticRevision = 0;
    Stream2D _labelStream, _uiStream, _spriteStream;
    UiDrawList _labels;
    UiDrawList _sprites;
    // This frame's canvases, one after another in drawing order.
    UiDrawList _uiBatch;
    std::vector<std::pair<float, const WorldLabel*>> _labelOrder;
    std::vector<const UiDrawList*> _uiOrder;
    // Meshes nearest the camera first, so the depth test rejects what they hide before shading.
    std::vector<std::pair<float, const MeshRenderer*>> _meshOrder;
    std::vector<DrawRun> _runs;
    GLuint _glyphTexture = 0, _spriteTexture = 0, _whiteTexture = 0;
    std::uint32_t _glyphRevision = 0, _spriteRevision = 0;
    const UiSpritePage* _spritePage = nullptr;
    int _drawCalls = 0;
    RenderStatistics _statistics;
    StaticLayer _still;
};

} // namespace platform::desktop
