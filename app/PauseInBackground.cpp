/*
 * Listens to the application's focus event for as long as the object lives and turns changes of
 * focus into pause and resume notices.
 */
#include "app/PauseInBackground.h"

#include "engine/core/Application.h"

namespace arena {

PauseInBackground::PauseInBackground() {
    using engine::Application;
    listener_ = Application::focusChanged().AddListener([](bool focused) {
        // Focused and running, or unfocused and paused, already agree, so there is nothing to
        // report.
        if (focused == !Application::isPaused()) return;
        Application::NotifyPause(!focused);
    });
}

PauseInBackground::~PauseInBackground() {
    engine::Application::focusChanged().RemoveListener(listener_);
}

}  // namespace arena
