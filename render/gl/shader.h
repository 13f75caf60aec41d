#pragma once

#include <string>

namespace render {

// Compiles and links a vertex and a fragment shader; throws std::runtime_error with the
// driver's message when either fails.
unsigned int BuildProgram(const std::string& name, const char* vertexSource,
                          const char* fragmentSource);

}  // namespace render
