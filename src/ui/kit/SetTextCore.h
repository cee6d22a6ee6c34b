#pragma once
// The base of the kit's text setters: a component that writes a value into something that shows
// text (a label, a listener) through its format string. Every value goes the same way:
//
//     SetText(value) -> ValidateStringFormat() -> SetTextFormat(value)
//                    -> SetTextNoFormat(FormatValue(value))
//
// so a subclass decides where text goes (SetTextNoFormat) and how colour is shown (SetColor).
// Formatting writes into a buffer the setter keeps, so setting a value again allocates nothing
// once the buffer has grown. A malformed format throws FormatException, as formatting does.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "src/util/FormatArg.h"

namespace Quillmere {

class SetTextCore : public engine::Behaviour {
public:
    // An inactive object shows itself when it is given text.
    bool showOnSet = false;
    // Filled with the value as its only argument.
    std::string stringFormat = "{0}";
    engine::Event<> onUpdateLocalization;

    // Text, any number, or any other formattable value; the value is only read during the call.
    void SetText(const FormatArg& value);

    virtual std::string_view FormatValue(const FormatArg& value);
    virtual void SetTextFormat(const FormatArg& value);
    virtual void SetTextNoFormat(std::string_view text);
    virtual void ValidateStringFormat() {}
    virtual void SetColor(const engine::Color& color) = 0;

    void OnUpdateLocalization() { onUpdateLocalization.Invoke(); }

private:
    std::string formatted_;
};

}  // namespace Quillmere
