// The still-scene copy: colour and depth textures the size of the drawable (and, with a
// multisampled window, a coverage texture), filled at a capture and laid back by one
// full-screen triangle, or with samples by the quads of the tiles it covers.
#include "platform/desktop/static_layer.h"

#include "platform/desktop/gl_program.h"
#include "platform/log.h"
#include "platform/math.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>

namespace platform::desktop {
namespace {

// Colour and depth straight from the copy at the same window position, no filtering. Without
// samples every pixel is replaced, the clear colour and far depth included; so are the pixels
// of wholly covered tiles. Blended (BLENDED defined, for edge tiles), colour is premultiplied
// by coverage (it was resolved over black), so it goes on with ONE, ONE_MINUS_SRC_ALPHA, and
// pixels it does not cover keep the sea's colour and depth.
const char* const COMPOSITE_FRAGMENT_BODY = R"(
precision highp float;
uniform highp sampler2D uColor;
uniform highp sampler2D uDepth;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 c = texelFetch(uColor, p, 0);
#ifdef BLENDED
    if (c.a <= 0.0) discard;
#endif
    fragColor = c;
    gl_FragDepth = texelFetch(uDepth, p, 0).r;
}
)";

// Once per capture: the two resolves (in the window's format, which may lack alpha) packed
// into one RGBA copy, so a kept frame fetches one colour texel, not two.
const char* const PACK_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
uniform highp sampler2D uColor;
uniform highp sampler2D uCoverage;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    fragColor = vec4(texelFetch(uColor, p, 0).rgb, texelFetch(uCoverage, p, 0).r);
}
)";

// The tiles' quads come in window pixels, the coordinates texelFetch reads the copy in.
const char* const TILE_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform vec4 uViewport; // x, y, width, height in window pixels
void main() {
    gl_Position = vec4((aPosition - uViewport.xy) / uViewport.zw * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Tiles in window pixels: small enough that edge tiles hug the coastlines, large enough that a
// screen is a few hundred quads.
constexpr int TILE = 16;

// Texture units the pass uses; the renderer binds its pages to 0 and 1 after it.
constexpr GLint COLOR_UNIT = 2;
constexpr GLint DEPTH_UNIT = 3;
constexpr GLint COVERAGE_UNIT = 4;

void BindTexture(GLint unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
}

// Sampler units are program state: set once, they hold for every later draw.
void SetSampler(GLuint program, const char* uniform, GLint unit) {
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, uniform), unit);
}

// What glTexImage2D needs to make a texture of an internal format.
struct TextureFormat {
    GLenum internal = GL_NONE, layout = GL_NONE, type = GL_NONE;
};

// Colour formats a window may have, by bits of red, green, blue and alpha.
struct ColorChoice {
    GLint r, g, b, a;
    TextureFormat format;
};
constexpr std::array COLOR_CHOICES{
    ColorChoice{8, 8, 8, 8, {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}},
    ColorChoice{8, 8, 8, 0, {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE}},
    ColorChoice{5, 6, 5, 0, {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5}},
    ColorChoice{10, 10, 10, 2, {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV}},
    ColorChoice{4, 4, 4, 4, {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}},
    ColorChoice{5, 5, 5, 1, {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}},
};

// Depth formats, by depth bits, stencil bits and whether depth is stored as a float. An X11
// window usually pairs its 24-bit depth with 8 bits of stencil the game never asked for, and
// a depth-only copy of it is refused.
struct DepthChoice {
    GLint depth, stencil;
    bool floating;
    TextureFormat format;
};
constexpr std::array DEPTH_CHOICES{
    DepthChoice{24, 0, false, {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT}},
    DepthChoice{24, 8, false, {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8}},
    DepthChoice{16, 0, false, {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT}},
    DepthChoice{32, 0, true, {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT}},
    DepthChoice{
        32, 8, true, {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV}},
};

TextureFormat ColorTexture(GLenum internal) {
    for (const ColorChoice& c : COLOR_CHOICES) {
        if (c.format.internal == internal) return c.format;
    }
    return COLOR_CHOICES[0].format;
}

TextureFormat DepthTexture(GLenum internal) {
    for (const DepthChoice& c : DEPTH_CHOICES) {
        if (c.format.internal == internal) return c.format;
    }
    return DEPTH_CHOICES[0].format;
}

GLint WindowAttachment(GLenum attachment, GLenum parameter) {
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, parameter, &value);
    return value;
}

void Parameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

StaticLayer::~StaticLayer() {
    const GLuint fbos[] = {_fbo, _coverageFbo, _packedFbo, _captureFbo};
    glDeleteFramebuffers(4, fbos);
    const GLuint renderbuffers[] = {_captureColor, _captureDepth};
    glDeleteRenderbuffers(2, renderbuffers);
    const GLuint textures[] = {_color, _depth, _coverage, _packed};
    glDeleteTextures(4, textures);
    if (_packProgram != 0) glDeleteProgram(_packProgram);
    for (GLuint program : {_coveredProgram, _edgeProgram}) {
        if (program != 0) glDeleteProgram(program);
    }
    if (_tileVbo != 0) glDeleteBuffers(1, &_tileVbo);
    if (_tileVao != 0) glDeleteVertexArrays(1, &_tileVao);
    if (_vao != 0) glDeleteVertexArrays(1, &_vao);
    if (_program != 0) glDeleteProgram(_program);
}

bool StaticLayer::MatchWindowFormats(std::string& why) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    while (glGetError() != GL_NO_ERROR) {}
    // Sizes of an attachment the window lacks are not to be asked for: they are 0.
    const auto has = [](GLenum attachment) {
        return WindowAttachment(attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE;
    };
    const GLint r = WindowAttachment(GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE);
    const GLint g = WindowAttachment(GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE);
    const GLint b = WindowAttachment(GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE);
    const GLint a = WindowAttachment(GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    const bool hasDepth = has(GL_DEPTH);
    const GLint depth =
        hasDepth ? WindowAttachment(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) : 0;
    const bool floating =
        hasDepth && WindowAttachment(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) ==
                        static_cast<GLint>(GL_FLOAT);
    const GLint stencil =
        has(GL_STENCIL) ? WindowAttachment(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) : 0;
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        while (glGetError() != GL_NO_ERROR) {}
        why = fmt::format("the window's formats cannot be read (0x{:X})", error);
        return false;
    }
    const auto color = std::find_if(COLOR_CHOICES.begin(), COLOR_CHOICES.end(), [&](const auto& c) {
        return c.r == r && c.g == g && c.b == b && c.a == a;
    });
    const auto match = std::find_if(DEPTH_CHOICES.begin(), DEPTH_CHOICES.end(), [&](const auto& c) {
        return c.depth == depth && c.stencil == stencil && c.floating == floating;
    });
    if (color == COLOR_CHOICES.end() || match == DEPTH_CHOICES.end()) {
        why = fmt::format("no texture matches the window's colour {}/{}/{}/{}, depth {}{}, "
                          "stencil {}",
                          r, g, b, a, depth, floating ? " float" : "", stencil);
        return false;
    }
    _colorFormat = color->format.internal;
    _depthFormat = match->format.internal;
    return true;
}

Result StaticLayer::Init() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &_samples);
    while (glGetError() != GL_NO_ERROR) {}
    // Without samples the statics are drawn straight into the layer's own target, so its
    // formats are free. With them the copy is drawn in the window and resolved from it when
    // the window's formats have matching textures; otherwise (an X11 window's 32-bit depth,
    // say) it is drawn in a multisampled target of the layer's own, in formats it picks.
    if (_samples > 0) {
        if (std::string why; !MatchWindowFormats(why)) {
            _ownSamples = true;
            _colorFormat = GL_RGBA8;
            _depthFormat = GL_DEPTH_COMPONENT24;
            Log::Infof("render", "still scene drawn in a {}x multisampled target of its own: {}",
                       _samples, why);
        }
    }
    const std::string opaque = std::string("#version 300 es\n") + COMPOSITE_FRAGMENT_BODY;
    if (_samples == 0) {
        if (auto r = BuildProgram("still scene", POST_VERTEX_SHADER, opaque.c_str(), _program); !r)
            return r;
        SetSampler(_program, "uColor", COLOR_UNIT);
        SetSampler(_program, "uDepth", DEPTH_UNIT);
    } else {
        if (auto r = BuildProgram("still scene pack", POST_VERTEX_SHADER, PACK_FRAGMENT_SHADER,
                                  _packProgram);
            !r)
            return r;
        SetSampler(_packProgram, "uColor", COLOR_UNIT);
        SetSampler(_packProgram, "uCoverage", COVERAGE_UNIT);
        // Covered tiles have no pixel to skip, so their program has no discard.
        const std::string blended =
            std::string("#version 300 es\n#define BLENDED\n") + COMPOSITE_FRAGMENT_BODY;
        for (auto [name, source, program, viewport] :
             {std::tuple{"still scene covered tiles", opaque.c_str(), &_coveredProgram,
                         &_coveredViewport},
              {"still scene edge tiles", blended.c_str(), &_edgeProgram, &_edgeViewport}}) {
            if (auto r = BuildProgram(name, TILE_VERTEX_SHADER, source, *program); !r) return r;
            SetSampler(*program, "uColor", COLOR_UNIT);
            SetSampler(*program, "uDepth", DEPTH_UNIT);
            *viewport = glGetUniformLocation(*program, "uViewport");
        }
        glGenVertexArrays(1, &_tileVao);
        glGenBuffers(1, &_tileVbo);
        glBindVertexArray(_tileVao);
        glBindBuffer(GL_ARRAY_BUFFER, _tileVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    glUseProgram(0);
    glGenVertexArrays(1, &_vao);
    return Result::Ok();
}

void StaticLayer::Disable(std::string_view why) {
    Log::Warningf("render", "still scene not kept: {}; statics drawn every frame", why);
    _disabled = true;
    _valid = false;
}

bool StaticLayer::Begin(const Key& key) {
    if (key == _last) {
        ++_stillFrames;
    } else {
        _last = key;
        _stillFrames = 0;
    }
    if (_valid && !(_key == key)) _valid = false;
    return _valid && !_disabled;
}

bool StaticLayer::WantsCapture() const {
    return !_disabled && !_valid && _stillFrames >= 1;
}

void StaticLayer::EnsureTarget(int width, int height) {
    if (_fbo != 0 && width == _width && height == _height) return;
    if (_fbo == 0) {
        glGenFramebuffers(1, &_fbo);
        glGenTextures(1, &_color);
        glGenTextures(1, &_depth);
    }
    const TextureFormat color = ColorTexture(_colorFormat);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(color.internal), width, height, 0,
                 color.layout, color.type, nullptr);
    Parameters();
    if (_samples > 0) {
        if (_coverageFbo == 0) {
            glGenFramebuffers(1, &_coverageFbo);
            glGenTextures(1, &_coverage);
        }
        if (_packedFbo == 0) {
            glGenFramebuffers(1, &_packedFbo);
            glGenTextures(1, &_packed);
        }
        glBindTexture(GL_TEXTURE_2D, _coverage);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(color.internal), width, height, 0,
                     color.layout, color.type, nullptr);
        Parameters();
        glBindTexture(GL_TEXTURE_2D, _packed);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        Parameters();
        for (auto [fbo, texture] : {std::pair{_coverageFbo, _coverage}, {_packedFbo, _packed}}) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            if (status != GL_FRAMEBUFFER_COMPLETE) {
                Disable(fmt::format("its coverage target is incomplete (0x{:X})", status));
                return;
            }
        }
    }
    const TextureFormat depth = DepthTexture(_depthFormat);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(depth.internal), width, height, 0,
                 depth.layout, depth.type, nullptr);
    Parameters();
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    // Sampling a depth-and-stencil texture reads its depth, which is all a kept frame needs.
    const GLenum depthAttachment =
        depth.layout == GL_DEPTH_STENCIL ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    glFramebufferTexture2D(GL_FRAMEBUFFER, depthAttachment, GL_TEXTURE_2D, _depth, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Disable(fmt::format("its target is incomplete (0x{:X})", status));
        return;
    }
    if (_ownSamples) {
        if (_captureFbo == 0) {
            glGenFramebuffers(1, &_captureFbo);
            glGenRenderbuffers(1, &_captureColor);
            glGenRenderbuffers(1, &_captureDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, _captureColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, _colorFormat, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _captureDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, _depthFormat, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _captureFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  _captureColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  _captureDepth);
        const GLenum own = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (own != GL_FRAMEBUFFER_COMPLETE) {
            Disable(fmt::format("its multisampled target is incomplete (0x{:X})", own));
            return;
        }
    }
    _width = width;
    _height = height;
}

bool StaticLayer::Resolve(GLuint fbo, GLbitfield mask) {
    while (glGetError() != GL_NO_ERROR) {}
    const GLint x0 = _last.x, y0 = _last.y;
    const GLint x1 = _last.x + _last.width, y1 = _last.y + _last.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _captureFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // Colour averages the samples; depth takes one, at most a pixel off along an edge.
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, mask, GL_NEAREST);
    const GLenum error = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, _captureFbo);
    if (error != GL_NO_ERROR) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Disable(fmt::format("the driver refused the copy (0x{:X})", error));
        return false;
    }
    return true;
}

void StaticLayer::BeginCapture(Color clear) {
    EnsureTarget(_last.drawableWidth, _last.drawableHeight);
    if (_disabled) return;
    if (_samples > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, _captureFbo);
        clear = {0.0f, 0.0f, 0.0f, 1.0f};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    }
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void StaticLayer::BeginCoverage() {
    if (!WantsCoverage()) return;
    if (!Resolve(_fbo, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void StaticLayer::EndCapture() {
    if (_disabled) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (_samples > 0) {
        if (!Resolve(_coverageFbo, GL_COLOR_BUFFER_BIT)) return;
        glBindFramebuffer(GL_FRAMEBUFFER, _packedFbo);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(_packProgram);
        BindTexture(COLOR_UNIT, _color);
        BindTexture(COVERAGE_UNIT, _coverage);
        glBindVertexArray(_vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        BuildTiles();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    _key = _last;
    _valid = true;
}

void StaticLayer::BuildTiles() {
    const int x0 = _last.x, y0 = _last.y, w = _last.width, h = _last.height;
    const std::size_t pixels = static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0);
    _readback.resize(pixels * 4);
    _coverageBytes.resize(pixels);
    while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _packedFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, _readback.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR || pixels == 0) {
        // Without the coverage every tile may hold an edge: one quad over the whole view, as
        // a full-screen pass would be.
        Log::Warningf("render", "still scene coverage not read (0x{:X}); laid over the whole view",
                      error);
        _tiles.full.clear();
        _tiles.partial.assign(1, CoverageRect{x0, y0, w, h});
    } else {
        for (std::size_t i = 0; i < pixels; ++i) _coverageBytes[i] = _readback[i * 4 + 3];
        SortCoverageTiles(_coverageBytes, w, w, h, TILE, x0, y0, _tiles);
    }
    _tileQuads.clear();
    for (const auto* list : {&_tiles.full, &_tiles.partial}) {
        for (const CoverageRect& r : *list) {
            const auto left = static_cast<float>(r.x), right = static_cast<float>(r.x + r.width);
            const auto bottom = static_cast<float>(r.y), top = static_cast<float>(r.y + r.height);
            for (float v :
                 {left, bottom, right, bottom, right, top, left, bottom, right, top, left, top}) {
                _tileQuads.push_back(v);
            }
        }
    }
    _coveredVertices = static_cast<GLsizei>(_tiles.full.size() * 6);
    _edgeVertices = static_cast<GLsizei>(_tiles.partial.size() * 6);
    const std::size_t bytes = _tileQuads.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, _tileVbo);
    if (bytes > _tileCapacity) {
        _tileCapacity = bytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STATIC_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _tileQuads.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool StaticLayer::DrawTiles(GLuint program, GLint viewport, GLint first, GLsizei count,
                            bool blended) {
    if (count == 0) return false;
    glUseProgram(program);
    glUniform4f(viewport, static_cast<float>(_key.x), static_cast<float>(_key.y),
                static_cast<float>(_key.width), static_cast<float>(_key.height));
    BindTexture(COLOR_UNIT, _packed);
    BindTexture(DEPTH_UNIT, _depth);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glBindVertexArray(_tileVao);
    glDrawArrays(GL_TRIANGLES, first, count);
    glDisable(GL_BLEND);
    return true;
}

bool StaticLayer::CompositeCovered() {
    // Laid on the cleared frame, so the sea that follows is tested against the statics' depth
    // as it would be against the statics themselves.
    return DrawTiles(_coveredProgram, _coveredViewport, 0, _coveredVertices, false);
}

bool StaticLayer::CompositeEdges() {
    // Where a wave rises over a sunken rim, the wave stays in front, as it does when the
    // statics are drawn first.
    return DrawTiles(_edgeProgram, _edgeViewport, _coveredVertices, _edgeVertices, true);
}

void StaticLayer::Composite() {
    if (!LaidBeforeSea()) return; // with samples the copy goes down by tiles
    glUseProgram(_program);
    BindTexture(COLOR_UNIT, _color);
    BindTexture(DEPTH_UNIT, _depth);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDepthFunc(GL_ALWAYS);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
}

} // namespace platform::desktop
