#pragma once
// A component that writes every callback it gets into a shared journal as "name:Callback", so a
// test can pin the order in which the engine calls components.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace quill::test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    explicit Recorder(Journal& journal, std::string label = {})
        : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) {
        journal_.push_back((label_.empty() ? gameObject().name() : label_) + ":" + what);
    }

private:
    Journal& journal_;
    std::string label_;
};

// The journal's entries that mention one callback, in order.
inline Journal Only(const Journal& j, const std::string& callback) {
    Journal out;
    for (const auto& e : j) {
        if (e.size() > callback.size() &&
            e.compare(e.size() - callback.size(), callback.size(), callback) == 0 &&
            e[e.size() - callback.size() - 1] == ':')
            out.push_back(e);
    }
    return out;
}

}  // namespace quill::test
