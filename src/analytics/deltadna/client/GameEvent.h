#pragma once
// One named analytics event with its parameters, in the order they were added.

#include <string>

#include "src/analytics/AnalyticsValue.h"

namespace Quillmere::ddna {

class GameEvent {
public:
    explicit GameEvent(std::string name) : name_(std::move(name)) {}

    // A parameter name given twice keeps its first place and takes the later value.
    GameEvent& AddParam(std::string name, AnalyticsValue value) {
        params_.Set(std::move(name), std::move(value));
        return *this;
    }

    const std::string& name() const { return name_; }
    const EventData& params() const { return params_; }

private:
    std::string name_;
    EventData params_;
};

}  // namespace Quillmere::ddna
