#include "src/debug/FrameRateDisplay.h"

#include <charconv>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kSuffix = " FPS";
}

void FrameRateDisplay::Awake() {
    // Room for any int and the suffix, so that formatting never grows it.
    text_.reserve(16);
}

void FrameRateDisplay::Update() {
    counter_.AddFrame(engine::Time::unscaledDeltaTime());
    const int rate = static_cast<int>(counter_.FrameRate());
    if (rate == shown_) return;
    shown_ = rate;
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, rate).ptr;
    text_.assign(digits, end);
    text_.append(kSuffix);
    if (label) label->SetText(text_);
}
