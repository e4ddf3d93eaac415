// Shader compilation and linking with the driver's error text in the log.
#include "engine/window/gl_program.h"

#include <algorithm>
#include <string>

#include "engine/platform/log.h"

namespace engine {

namespace {

// Builds a program from a vertex and a fragment source and keeps only its id. The constructor
// compiles both stages before testing either, so one run logs the errors of both, and links only
// when both ids are nonzero. A failed link deletes the program and resets the id to 0.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so a length of 0 still yields a valid, empty string.
  std::string text(std::size_t(std::max(length, 1)), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  // Converting through the C string drops the terminator that GL counts in the length.
  return text.c_str();
}

GLuint Compile(const char* name, GLenum stage, const char* defines, const char* source) {
  const GLuint shader = glCreateShader(stage);
  // GLSL wants the version line ahead of the defines, so they cannot simply be prepended to the
  // source.
  const char* parts[] = {"#version 330 core\n", defines, source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log::Error("Shader {} ({}) does not compile: {}", name,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                     const char* defines) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, defines, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
  if (vertex && fragment) {
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      log::Error("Shader {} does not link: {}", name, InfoLog(id_, true));
      glDeleteProgram(id_);
      id_ = 0;
    }
  }
  // Shaders attached to a linked program are only marked here and go with it; 0 is ignored.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace engine
