// A linked GLSL program (vertex + fragment) owned by the GL renderer.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class GlProgram {
 public:
  // Compiles "#version 330 core", then defines (lines of "#define NAME"), then each source.
  // A failure is logged with the driver's message and leaves program 0, which draws nothing.
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
            const char* defines = "");
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace engine
