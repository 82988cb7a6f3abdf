// The still-scene copy: colour and depth textures the size of the drawable (and, with a
// multisampled window, a coverage texture), filled at a capture and laid back by one
// full-screen triangle.
#include "platform/desktop/static_layer.h"

#include "platform/desktop/gl_program.h"
#include "platform/log.h"
#include "platform/math.h"

#include <string>
#include <utility>

namespace platform::desktop {
namespace {

// Colour and depth straight from the copy at the same window position, no filtering. Without
// samples every pixel is replaced, the clear colour and far depth included. Blended (BLENDED
// defined), colour is premultiplied by coverage (it was resolved over black), so it goes on
// with ONE, ONE_MINUS_SRC_ALPHA, and pixels it does not cover keep the sea's colour and depth.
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

void Parameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

StaticLayer::~StaticLayer() {
    const GLuint fbos[] = {_fbo, _coverageFbo, _packedFbo};
    glDeleteFramebuffers(3, fbos);
    const GLuint textures[] = {_color, _depth, _coverage, _packed};
    glDeleteTextures(4, textures);
    if (_packProgram != 0) glDeleteProgram(_packProgram);
    if (_vao != 0) glDeleteVertexArrays(1, &_vao);
    if (_program != 0) glDeleteProgram(_program);
}

Result StaticLayer::Init() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &_samples);
    GLint alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    while (glGetError() != GL_NO_ERROR) {}
    _colorFormat = _samples > 0 && alpha == 0 ? GL_RGB8 : GL_RGBA8;
    const std::string fragment = std::string("#version 300 es\n") +
                                 (_samples > 0 ? "#define BLENDED\n" : "") +
                                 COMPOSITE_FRAGMENT_BODY;
    if (auto r = BuildProgram("still scene", POST_VERTEX_SHADER, fragment.c_str(), _program); !r)
        return r;
    SetSampler(_program, "uColor", COLOR_UNIT);
    SetSampler(_program, "uDepth", DEPTH_UNIT);
    if (_samples > 0) {
        if (auto r = BuildProgram("still scene pack", POST_VERTEX_SHADER, PACK_FRAGMENT_SHADER,
                                  _packProgram);
            !r)
            return r;
        SetSampler(_packProgram, "uColor", COLOR_UNIT);
        SetSampler(_packProgram, "uCoverage", COVERAGE_UNIT);
    }
    glUseProgram(0);
    glGenVertexArrays(1, &_vao);
    return Result::Ok();
}

void StaticLayer::Disable(const char* why, GLenum code) {
    Log::Warningf("render", "still scene not kept: {} (0x{:X}); statics drawn every frame", why,
                  code);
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
    const GLenum layout = _colorFormat == GL_RGB8 ? GL_RGB : GL_RGBA;
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(_colorFormat), width, height, 0, layout,
                 GL_UNSIGNED_BYTE, nullptr);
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
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(_colorFormat), width, height, 0, layout,
                     GL_UNSIGNED_BYTE, nullptr);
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
                Disable("its coverage target is incomplete", status);
                return;
            }
        }
    }
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    Parameters();
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Disable("its target is incomplete", status);
        return;
    }
    _width = width;
    _height = height;
}

bool StaticLayer::TakeFromWindow(GLuint fbo, GLbitfield mask) {
    while (glGetError() != GL_NO_ERROR) {}
    const GLint x0 = _last.x, y0 = _last.y;
    const GLint x1 = _last.x + _last.width, y1 = _last.y + _last.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // Colour averages the samples; depth takes one, at most a pixel off along an edge.
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, mask, GL_NEAREST);
    const GLenum error = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (error != GL_NO_ERROR) {
        Disable("the driver refused the copy", error);
        return false;
    }
    return true;
}

void StaticLayer::BeginCapture(Color clear) {
    EnsureTarget(_last.drawableWidth, _last.drawableHeight);
    if (_disabled) return;
    if (_samples > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
    if (!TakeFromWindow(_fbo, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void StaticLayer::EndCapture() {
    if (_disabled) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (_samples > 0) {
        if (!TakeFromWindow(_coverageFbo, GL_COLOR_BUFFER_BIT)) return;
        glBindFramebuffer(GL_FRAMEBUFFER, _packedFbo);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(_packProgram);
        BindTexture(COLOR_UNIT, _color);
        BindTexture(COVERAGE_UNIT, _coverage);
        glBindVertexArray(_vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    _key = _last;
    _valid = true;
}

void StaticLayer::Composite() {
    glUseProgram(_program);
    BindTexture(COLOR_UNIT, _samples > 0 ? _packed : _color);
    BindTexture(DEPTH_UNIT, _depth);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    if (LaidBeforeSea()) {
        glDisable(GL_BLEND);
        glDepthFunc(GL_ALWAYS);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Tested against the sea already drawn: where a wave rises over a sunken rim, the
        // wave stays in front, as it does when the statics are drawn first.
        glDepthFunc(GL_LESS);
    }
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
}

} // namespace platform::desktop
