/*
 * Builds a program from two GLSL stages and owns the resulting GL id. Build drops the old program,
 * compiles both stages through Compile, links them, and stores the id only when everything
 * succeeded, so a nonzero id means a linked program. Failures are logged with the text fetched by
 * ShaderLog or ProgramLog, and the partial objects are deleted on the way out.
 */
#include "engine/render/gl/internal/GlProgram.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr std::string_view kVersionLine = "#version 300 es\n";

std::string ShaderLog(GLuint shader) {
    const GlFunctions& gl = GlFunctions::Get();
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 without a log; at least one byte is kept
    // so the driver has room to write it. The string is then cut at the first NUL.
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

std::string ProgramLog(GLuint program) {
    const GlFunctions& gl = GlFunctions::Get();
    GLint length = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

}  // namespace

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    // The id is zeroed even when the table is gone and nothing can be deleted, so a second Release
    // does nothing.
    if (program_ != 0 && GlFunctions::loaded()) GlFunctions::Get().DeleteProgram(program_);
    program_ = 0;
}

GLuint GlProgram::Compile(GLenum stage, std::string_view header, std::string_view source) {
    const GlFunctions& gl = GlFunctions::Get();
    const GLuint shader = gl.CreateShader(stage);
    if (shader == 0) {
        Debug::LogError("GL: could not create a shader for program " + name_);
        return 0;
    }
    // GLSL ES requires the version directive first, so the header can only follow it. Explicit
    // lengths are passed because a string_view need not end in a NUL.
    const GLchar* parts[] = {kVersionLine.data(), header.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(kVersionLine.size()),
                             static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
    gl.ShaderSource(shader, 3, parts, lengths);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("GL: " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        " shader of program " + name_ + " failed to compile: " + ShaderLog(shader));
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(std::string_view name, std::string_view header, std::string_view vertexSource,
                      std::string_view fragmentSource) {
    // The old program goes first, so a failed rebuild leaves the object invalid rather than still
    // holding the earlier program.
    Release();
    name_ = name;
    const GlFunctions& gl = GlFunctions::Get();
    const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertexSource);
    // The fragment stage is skipped after a vertex failure, so at most the vertex shader is left
    // to delete below.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, header, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        return false;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("GL: program " + name_ + " failed to link: " + ProgramLog(program));
        gl.DeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

GLint GlProgram::Uniform(const char* uniformName) const {
    // Before a successful Build this gives the same -1 as an unknown name, without asking GL about
    // program 0.
    if (program_ == 0) return -1;
    return GlFunctions::Get().GetUniformLocation(program_, uniformName);
}

}  // namespace engine
