#pragma once
// A parameter declared by a controller: its name, the id animators address it by, its type and
// the value an animator starts with.

#include <string>
#include <utility>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

class AnimatorControllerParameter {
public:
    AnimatorControllerParameter(std::string name, int nameHash,
                                AnimatorControllerParameterType type)
        : name_(std::move(name)), nameHash_(nameHash), type_(type) {}

    const std::string& name() const { return name_; }
    int nameHash() const { return nameHash_; }
    AnimatorControllerParameterType type() const { return type_; }

    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // bools only; a trigger always starts cleared

private:
    std::string name_;
    int nameHash_ = 0;
    AnimatorControllerParameterType type_;
};

}  // namespace engine
