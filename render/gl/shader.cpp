/*
 * Compiles two GLSL sources and links them into one program, whose name the caller then owns; a
 * step that fails turns the driver's log into an exception.
 */
#include "render/gl/shader.h"

#include <stdexcept>
#include <string>

#include "render/gl/gl.h"

namespace render {

namespace {

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char message[2048] = {};
  // The log belongs to the shader, so it is copied out before the shader is deleted.
  glGetShaderInfoLog(shader, sizeof message, nullptr, message);
  glDeleteShader(shader);
  throw std::runtime_error("the " + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                           " shader does not compile: " + message);
}

}  // namespace

unsigned int BuildProgram(const std::string& name, const char* vertexSource,
                          const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // This only marks the shaders for deletion: they live on while attached and go with the program,
  // so neither the success path nor the link failure has to free them later.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  char message[2048] = {};
  glGetProgramInfoLog(program, sizeof message, nullptr, message);
  glDeleteProgram(program);
  throw std::runtime_error("the " + name + " shaders do not link: " + message);
}

}  // namespace render
