// Small GL helpers shared by the renderer's passes: shader programs from source and the
// vertex layouts of meshes and UI vertices.
#pragma once

#include "platform/result.h"

#include <GLES3/gl3.h>

#include <string>

namespace platform::desktop {

// Compiles and links; the failure names the program and carries the driver's log.
Result BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    GLuint& program);

// Binds the attributes of MeshVertex (0 position, 1 normal, 2 colour) for the bound buffer.
void MeshVertexLayout();
// Binds the attributes of UiVertex (0 position, 1 uv, 2 colour, 3 page/edge/softness).
void UiVertexLayout();

// The mesh kinds, each drawn by its own program.
enum class MeshMode { Lit = 0, Water = 1, Unlit = 2, White = 3 };
constexpr int MESH_MODES = 4;
std::string MeshVertexShader(MeshMode mode);
extern const char* const MESH_FRAGMENT_SHADER;
extern const char* const UI_VERTEX_SHADER;
extern const char* const UI_FRAGMENT_SHADER;
// World labels: glyphs only, softness from the vertices, premultiplied output.
extern const char* const LABEL_VERTEX_SHADER;
extern const char* const LABEL_FRAGMENT_SHADER;
// The final colour pass: one full-screen triangle from gl_VertexID, no vertex buffer.
extern const char* const POST_VERTEX_SHADER;
extern const char* const POST_FRAGMENT_SHADER;

} // namespace platform::desktop
