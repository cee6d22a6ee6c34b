#pragma once
// A parameter of an animation state machine, named in the editor. Its id is computed whenever
// the name is set and stored beside it, so that setting the parameter never hashes at run time.
// An id of 0 means the value has not been set up.

#include <string>
#include <utility>

#include "engine/animation/Animator.h"

namespace Quillmere {

class AnimatorParameter {
public:
    AnimatorParameter() = default;
    explicit AnimatorParameter(std::string param) : parameter(std::move(param)) { SetHash(); }

    const std::string& Parameter() const { return parameter; }
    void SetParameter(std::string value) {
        parameter = std::move(value);
        SetHash();
    }

    void SetHash() { parameterHash = engine::Animator::StringToHash(parameter); }
    // The editor calls this when the value is edited.
    void OnValidate() { SetHash(); }
    // Gives a default name to a value the editor left unset; a value set up already keeps its own.
    void Setup(std::string v) {
        if (parameterHash != 0) return;
        SetParameter(std::move(v));
    }

    int parameterHash = 0;

private:
    std::string parameter;
};

}  // namespace Quillmere
