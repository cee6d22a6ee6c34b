#pragma once
// Opens the link under a click on the text beside it: each link is a label that occurs in the
// text and the web address it opens. The label is found in the text as written; when the
// component wakes it keeps that text and shows it with each link in `linkColor` and underlined,
// the way a player knows a link. Only http and https addresses are opened, by the desktop's
// opener started directly (no shell), so text from an asset can neither run commands nor pass
// options. When nothing opens the address (no opener, or the opener gives up) it raises
// onOpenFailed with the address, so the screen can show it to the player.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "src/util/FileSystem.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace Quillmere {

class UI_HyperlinkText : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    struct Link {
        std::string label;
        std::string url;
    };

    // The camera the text's canvas is seen through; none for an overlay canvas.
    engine::Ref<engine::Camera> camera;
    std::vector<Link> links;
    engine::Color linkColor{0.09f, 0.36f, 0.82f, 1.0f};
    // Starts a program from an argument vector and says whether it started; tests replace it.
    // Unset, the opener is started and watched, so that an opener that fails later is noticed.
    FileSystem::Launcher launch;
    engine::Event<std::string> onOpenFailed;

    void Awake() override;
    void LateUpdate() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // The link whose label covers the character at a screen point, if any.
    const Link* LinkAt(const engine::Vector2& screenPoint) const;
    // False for an address that is not http or https, or when the opener did not start.
    bool OpenLink(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    // The text as written, without the link styling.
    const std::string& plainText() const { return plainText_; }

private:
    std::optional<int> CharacterAt(const engine::Text& text, const engine::Vector2& local) const;
    void StyleLinks(engine::Text& text);
    void PlaceUnderlines(engine::Text& text);

    std::string plainText_;
    FileSystem::ProcessStatus opening_;
    std::string openingUrl_;
    std::vector<engine::Ref<engine::GameObject>> underlines_;
    engine::Vector2 underlinedSize_{-1.0f, -1.0f};
};

}  // namespace Quillmere
