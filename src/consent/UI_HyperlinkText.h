#pragma once
// Opens the link under a click on the text beside it: each link is a label that occurs in the
// text and the web address it opens. The label is found in the text as written, so the text is
// laid out without markup. Only http and https addresses are opened, by the desktop's opener
// started directly (no shell), so text from an asset can neither run commands nor pass options.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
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
    // Starts a program from an argument vector; tests replace it.
    FileSystem::Launcher launch = &FileSystem::Spawn;

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // The link whose label covers the character at a screen point, if any.
    const Link* LinkAt(const engine::Vector2& screenPoint) const;
    // False for an address that is not http or https, or when the opener did not start.
    bool OpenLink(const std::string& url) const;
    static bool IsWebAddress(const std::string& url);

private:
    std::optional<int> CharacterAt(const engine::Text& text, const engine::Vector2& local) const;
};

}  // namespace Quillmere
