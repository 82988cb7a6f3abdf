// The still scene kept between frames: once the camera has stopped, the opaque statics are
// drawn once aside, and later frames lay that copy down instead of setting up every island,
// pier and house again. On a software rasteriser that setup is most of a frame. The copy keeps
// each pixel's coverage, so with samples its smoothed edges blend into the moving water
// instead of into the clear colour: kept frames lay the wholly covered tiles first, draw the
// sea, then blend the partly covered tiles over it (tiles it does not touch are left alone).
// Moving parts, shadows, labels and the UI are drawn each frame over the copy, depth-tested
// against it.
#pragma once

#include "platform/desktop/coverage_tiles.h"
#include "platform/math.h"
#include "platform/result.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

class StaticLayer {
public:
    // What the copy depends on; any change means the opaque statics are drawn again.
    struct Key {
        Matrix4 viewProjection{1.0f};
        int x = 0, y = 0, width = 0, height = 0; // the viewport inside the drawable
        int drawableWidth = 0, drawableHeight = 0;
        std::uint64_t staticRevision = 0;
        Color sky, light, skyAmbient, groundAmbient, fog;
        bool operator==(const Key&) const = default;
    };

    StaticLayer() = default;
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;
    ~StaticLayer();

    Result Init();

    // Call once a frame before drawing. Returns true when the copy matches `key` and the frame
    // may Composite() instead of clearing and drawing the opaque statics.
    bool Begin(const Key& key);
    // True when this frame should capture: the key has held for a frame, so the camera is not
    // in the middle of a move (capturing every frame of a slide would only add a pass to each).
    bool WantsCapture() const;
    // Binds where the statics are drawn for the copy: without samples the layer's own target,
    // cleared to `clear` (the frame's clear colour) and far depth; with samples the window
    // (or the layer's multisampled target), cleared to black, so its resolve is colour times
    // coverage.
    void BeginCapture(Color clear);
    // With samples, a second pass of the statics in plain white gives the coverage: true when
    // the caller should draw them again (in the coverage mode) after BeginCoverage().
    bool WantsCoverage() const { return !_disabled && _samples > 0; }
    void BeginCoverage();
    // Takes the last pass into the copy and binds the default framebuffer again; the copy is
    // valid from here unless the driver refused it. A window the capture drew in holds nothing
    // useful after it: the frame clears it.
    void EndCapture();
    // Without samples the copy is laid down first, opaque, in place of the clear, and the sea
    // follows as in a drawn frame: the result is the drawn frame exactly.
    bool LaidBeforeSea() const { return _samples == 0; }
    void Composite();
    // With samples, on a cleared frame: the wholly covered tiles before the sea (which the
    // depth test then keeps out of them wherever the statics are in front), the partly covered
    // ones blended over it, depth-tested against it. Each returns whether it drew.
    bool CompositeCovered();
    bool CompositeEdges();

    bool valid() const { return _valid; }
    // Turned off for good: the driver or the window's formats do not allow the copy.
    bool disabled() const { return _disabled; }

private:
    void EnsureTarget(int width, int height);
    void Disable(std::string_view why);
    // Reads the window's colour and depth formats and picks textures that match them; false,
    // with the reason, when there are none.
    bool MatchWindowFormats(std::string& why);
    // Resolving blit from where the statics were drawn into `fbo`, which is left bound for
    // drawing; false (and disabled) when refused.
    bool Resolve(GLuint fbo, GLbitfield mask);
    // Reads the packed copy's coverage back and uploads the covered and edge tiles' quads.
    void BuildTiles();
    bool DrawTiles(GLuint program, GLint viewport, GLint first, GLsizei count, bool blended);

    Key _key{};
    Key _last{};
    int _stillFrames = 0;
    bool _valid = false;
    // Turned off for good when the driver refuses the copy (logged once).
    bool _disabled = false;
    GLuint _fbo = 0, _color = 0, _depth = 0, _program = 0, _vao = 0;
    // With a multisampled window: the resolved white pass, whose red is each pixel's coverage.
    // Resolving blits need the window's own colour format, so both copies take it.
    GLuint _coverageFbo = 0, _coverage = 0;
    // Colour and coverage in one RGBA texture, which is what kept frames read.
    GLuint _packedFbo = 0, _packed = 0, _packProgram = 0;
    // With samples the copy is a resolving blit, which the driver takes only into formats that
    // match the window's own buffers exactly; both are read off the window at Init.
    GLenum _colorFormat = GL_RGBA8;
    GLenum _depthFormat = GL_DEPTH_COMPONENT24;
    GLint _samples = 0;
    // Where a multisampled capture is drawn: the window (0), or with `_ownSamples` a target
    // of the layer's own when no texture matches the window's formats.
    bool _ownSamples = false;
    GLuint _captureFbo = 0, _captureColor = 0, _captureDepth = 0;
    int _width = 0, _height = 0;
    // With samples: the tiles' quads (window pixels), covered ones first, and their programs.
    GLuint _tileVao = 0, _tileVbo = 0, _coveredProgram = 0, _edgeProgram = 0;
    GLint _coveredViewport = -1, _edgeViewport = -1;
    GLsizei _coveredVertices = 0, _edgeVertices = 0;
    std::size_t _tileCapacity = 0; // bytes allocated on the GPU
    std::vector<std::uint8_t> _readback, _coverageBytes;
    std::vector<float> _tileQuads;
    CoverageTiles _tiles;
};

} // namespace platform::desktop
