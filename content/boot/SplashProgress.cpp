#include "content/boot/SplashProgress.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/LoadNextSceneAfter.h"

namespace content {

const char* SplashProgress::WarmedCharacters() {
    return " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
           "abcdefghijklmnopqrstuvwxyz{|}~\u2714";
}

void SplashProgress::Start() {
    started_ = engine::Time::unscaledTime();
    if (const auto& font = engine::Font::Default()) font->RequestCharacters(WarmedCharacters());
}

void SplashProgress::LateUpdate() {
    // While the first scene waits, the delay's share fills with time; once the game scene has
    // replaced it (the loader is gone) the load is done but for the run's set-up, and when the
    // overlay starts to fade the wait is over.
    float target = 1.0f;
    if (loader) {
        const float delay = std::max(loader->delay, 0.001f);
        const auto elapsed = static_cast<float>(engine::Time::unscaledTime() - started_);
        target = kDelayShare * std::min(1.0f, elapsed / delay);
    } else if (backdrop && backdrop->color().a > 0.999f) {
        target = 0.5f * (1.0f + kDelayShare);
    }
    progress_ = std::max(progress_, target);
    if (fill) fill->SetFillAmount(progress_);
    if (title && backdrop) {
        engine::Color c = title->color();
        c.a = backdrop->color().a;
        title->SetColor(c);
    }
}

}  // namespace content
