#pragma once
// Shows its object's name as a label, in a chosen letter case: the name is the text, so renaming
// the object through `SetText` renames it in that case and shows it. The label is the text
// setter given, or else the first one among the object's children. It writes the name once, in
// its first frame, or every frame.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/ui/kit/SetTextCore.h"
#include "src/util/StringCaseUtility.h"

namespace Quillmere {

class NameAsLabel : public engine::Behaviour {
public:
    enum class UpdateType { Once = 0, Always = 1 };

    engine::Ref<SetTextCore> label;
    StringCaseUtility::StringCases useCase = StringCaseUtility::StringCases::Title;
    UpdateType update = UpdateType::Once;

    const std::string& text() const;
    // Renames the object to `value` in the label's case and shows it.
    void SetText(std::string_view value);
    void SetCase(StringCaseUtility::StringCases textCase);
    void UpdateText();

    void Start() override;
    // Writes the name; with Once it then switches itself off.
    void Update() override;
};

}  // namespace Quillmere
