/*
 * Types text between frames and checks that the next frame delivers it joined in typing order and
 * the frame after has none.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

namespace engine {
namespace {

TEST(TextInput, TextTypedBetweenFramesIsTheNextFramesInputStringOnly) {
    EXPECT_EQ(Input::inputString(), "");
    Runtime rt;
    InputSource::TypeText("ab");
    // Backspace and newline arrive as plain characters, and the two hex bytes are one UTF-8
    // letter.
    InputSource::TypeText("\b\xC3\xA7\n");
    EXPECT_EQ(Input::inputString(), "");
    rt.Step();
    EXPECT_EQ(Input::inputString(), "ab\b\xC3\xA7\n");
    rt.Step();
    EXPECT_EQ(Input::inputString(), "");
    InputSource::TypeText("x");
    rt.Step();
    EXPECT_EQ(Input::inputString(), "x");
}

}  // namespace
}  // namespace engine
