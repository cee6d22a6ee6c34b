#pragma once
// One linked shader program. Compile and link failures are logged with the driver's message and
// leave the program invalid, so the backend can refuse to start rather than draw nothing.

#include <string>
#include <string_view>

#include "engine/render/gl/internal/GlFunctions.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `header` goes after the version line (defines that select a variant of a shared source).
    bool Build(std::string_view name, std::string_view header, std::string_view vertexSource,
               std::string_view fragmentSource);

    bool valid() const { return program_ != 0; }
    GLuint id() const { return program_; }
    const std::string& name() const { return name_; }
    // -1 when the program has no such active uniform (GL ignores writes to -1).
    GLint Uniform(const char* uniformName) const;

private:
    GLuint Compile(GLenum stage, std::string_view header, std::string_view source);
    void Release();

    GLuint program_ = 0;
    std::string name_;
};

}  // namespace engine
