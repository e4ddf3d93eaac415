// The program that reads glyphs from the font texture's channel pages and colour otherwise.
#include "engine/window/imgui_atlas_program.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string>

#include "engine/platform/log.h"
#include "engine/window/imgui_sprite_textures.h"

namespace engine {

namespace {

// Swaps ImGui's GL program for one that takes glyphs and sprites from the same texture. Begin and
// End only queue callbacks; when the backend renders the list, Use saves the current program,
// builds ours the first time and sets its uniforms, and Finish puts the saved one back. The
// callbacks hold the object's address, so it must outlive the rendering of the list. As an example
// of the lookup, u = 4.25 gives page 2, so uv.x is 0.25 before scaling and coverage comes from the
// green channel.
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D Texture;
uniform vec2 GlyphScale;  // the glyph pages' share of the texture each way
in vec2 Frag_UV;
in vec4 Frag_Color;
layout(location = 0) out vec4 Out_Color;
void main() {
  // A software rasteriser runs both sides of a branch, so every pixel takes one tap: u below 2
  // is colour (sprites, the atlas), u from 2 a glyph page, its coverage in channel page - 1.
  // A triangle is all one or the other, so the derivatives hold.
  float page = floor(Frag_UV.x * 0.5);
  bool glyph = page > 0.5;
  vec2 uv = glyph ? vec2(Frag_UV.x - 2.0 * page, Frag_UV.y) * GlyphScale : Frag_UV;
  vec4 texel = texture(Texture, uv);
  float coverage = dot(texel, vec4(equal(vec4(page), vec4(1.0, 2.0, 3.0, 4.0))));
  Out_Color = Frag_Color * (glyph ? vec4(1.0, 1.0, 1.0, coverage) : texel);
}
)";

// Gives 0 on failure, after logging the reason and freeing the shader; GL never uses 0 as a
// shader's name, so callers can test for it.
GLuint Compile(GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    log::Error("The widget atlas shader does not compile: {}", message);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

AtlasProgram::~AtlasProgram() {
  if (program_) glDeleteProgram(program_);
}

void AtlasProgram::Begin(ImDrawList& draw) { draw.AddCallback(Use, this); }

void AtlasProgram::End(ImDrawList& draw) { draw.AddCallback(Finish, this); }

void AtlasProgram::Use(const ImDrawList*, const ImDrawCmd* cmd) {
  auto& self = *static_cast<AtlasProgram*>(cmd->UserCallbackData);
  GLint backend = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &backend);
  self.backend_ = unsigned(backend);
  // One failed build is final: later calls leave the backend's program in use instead of compiling
  // and logging again every frame.
  if (!self.program_ && !self.failed_) self.Build(GLuint(backend));
  if (!self.program_) return;
  const ImDrawData& data = *ImGui::GetDrawData();
  const float l = data.DisplayPos.x, r = l + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = t + data.DisplaySize.y;
  // Column by column, with y pointing down. For an 800 x 600 display at the origin, x = 800 maps
  // to 2 - 1 = 1, y = 0 to 1 and y = 600 to -1.
  const float projection[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),       0,
                                0,           0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t),
                                0,           1};
  glUseProgram(self.program_);
  glUniformMatrix4fv(self.projection_, 1, GL_FALSE, projection);
  // ImGui's backend binds each command's texture to unit 0.
  glUniform1i(self.texture_, 0);
  const ImVec2 scale = self.sprites_.glyphScale();
  glUniform2f(self.glyphScale_, scale.x, scale.y);
}

void AtlasProgram::Finish(const ImDrawList*, const ImDrawCmd* cmd) {
  const auto& self = *static_cast<const AtlasProgram*>(cmd->UserCallbackData);
  glUseProgram(self.backend_);  // for whatever the backend draws after the widgets
}

void AtlasProgram::Build(unsigned backendProgram) {
  // Assumed until the link succeeds, so that each early way out counts as a failure.
  failed_ = true;
  const GLint position = glGetAttribLocation(backendProgram, "Position");
  const GLint uv = glGetAttribLocation(backendProgram, "UV");
  const GLint color = glGetAttribLocation(backendProgram, "Color");
  if (position < 0 || uv < 0 || color < 0) {
    log::Error("ImGui's OpenGL program has no Position, UV and Color to match");
    return;
  }
  // The doubled braces are fmt's escape for single ones; the three single pairs take the attribute
  // locations.
  const std::string vertex = fmt::format(R"(#version 330 core
layout(location = {}) in vec2 Position;
layout(location = {}) in vec2 UV;
layout(location = {}) in vec4 Color;
uniform mat4 ProjMtx;
out vec2 Frag_UV;
out vec4 Frag_Color;
void main() {{
  Frag_UV = UV;
  Frag_Color = Color;
  gl_Position = ProjMtx * vec4(Position.xy, 0, 1);
}}
)",
                                         position, uv, color);
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  if (vs && fs) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) {
      program_ = program;
      failed_ = false;
      projection_ = glGetUniformLocation(program, "ProjMtx");
      texture_ = glGetUniformLocation(program, "Texture");
      glyphScale_ = glGetUniformLocation(program, "GlyphScale");
    } else {
      log::Error("The widget atlas program does not link");
      glDeleteProgram(program);
    }
  }
  // A linked program keeps its attached shaders alive until it is deleted itself. The separate
  // tests also free the one shader that compiled when the other did not.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

}  // namespace engine
