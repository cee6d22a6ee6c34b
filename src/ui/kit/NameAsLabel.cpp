#include "src/ui/kit/NameAsLabel.h"

#include "engine/core/GameObject.h"

namespace Quillmere {

const std::string& NameAsLabel::text() const {
    return gameObject().name();
}

void NameAsLabel::SetText(std::string_view value) {
    gameObject().SetName(StringCaseUtility::ConvertCase(value, useCase));
    UpdateText();
}

void NameAsLabel::SetCase(StringCaseUtility::StringCases textCase) {
    useCase = textCase;
    SetText(gameObject().name());
}

void NameAsLabel::UpdateText() {
    if (!label) label = GetComponentInChildren<SetTextCore>();
    if (!label) return;
    label->ValidateStringFormat();
    label->SetTextFormat(gameObject().name());
}

void NameAsLabel::Start() {
    SetText(gameObject().name());
}

void NameAsLabel::Update() {
    UpdateText();
    if (update == UpdateType::Once) SetEnabled(false);
}

}  // namespace Quillmere
