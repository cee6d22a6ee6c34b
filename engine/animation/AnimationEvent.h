#pragma once
// A moment of a clip at which the animator sends the message `functionName` to its object's
// components, with this event as the argument (handlers that take nothing get nothing). The
// parameters are free for the handler to read.

#include <string>
#include <utility>

namespace engine {

struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float atTime, std::string function)
        : time(atTime), functionName(std::move(function)) {}
    AnimationEvent(float atTime, std::string function, float parameter)
        : time(atTime), functionName(std::move(function)), floatParameter(parameter) {}
    AnimationEvent(float atTime, std::string function, int parameter)
        : time(atTime), functionName(std::move(function)), intParameter(parameter) {}
    AnimationEvent(float atTime, std::string function, std::string parameter)
        : time(atTime), functionName(std::move(function)), stringParameter(std::move(parameter)) {}

    float time = 0.0f;  // seconds from the start of the clip
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

}  // namespace engine
