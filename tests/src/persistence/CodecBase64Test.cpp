/*
 * Checks Base64 encoding and decoding against fixed texts, and that decoding is strict, with one
 * exception type and one message for malformed input.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/persistence/Base64.h"
#include "src/util/FormatException.h"

namespace Quillmere {
namespace {

Bytes AsBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The prefixes of "foobar" go through each padding length twice. The bytes fb ff split into the
// six-bit values 62, 63 and 60, which reach the last two letters of the alphabet, '+' and '/'.
TEST(CodecBase64Test, KnownVectorsBothWays) {
    const struct {
        Bytes bytes;
        const char* text;
    } cases[] = {
        {{}, ""},
        {AsBytes("f"), "Zg=="},
        {AsBytes("fo"), "Zm8="},
        {AsBytes("foo"), "Zm9v"},
        {AsBytes("foob"), "Zm9vYg=="},
        {AsBytes("fooba"), "Zm9vYmE="},
        {AsBytes("foobar"), "Zm9vYmFy"},
        {{0xfb, 0xff}, "+/8="},
        {{0x00, 0x00, 0x00}, "AAAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToStringBase64(c.bytes), c.text);
        EXPECT_EQ(FromStringBase64(c.text), c.bytes);
    }
}

TEST(CodecBase64Test, RejectsMalformedText) {
    const char* cases[] = {
        "A",         // incomplete quantum
        "AB",        //
        "ABC",       //
        "ABCDE",     //
        "A===",      // three padding characters
        "====",      //
        "AB=C",      // character after padding
        "=ABC",      //
        "AB==AB==",  // padding in the middle
        "ABC*",      // outside the alphabet
        "AB-_",      // URL-safe alphabet
        "AB C",      // white space
        "ABCD\n",    //
        " ABC",      //
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The message is compared as well as the type, which EXPECT_THROW alone would not do.
        try {
            FromStringBase64(text);
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), kInvalidBase64Message);
        }
    }
    // The length is given explicitly because a view made from the bare literal would end at the
    // zero byte and test only "AA".
    EXPECT_THROW(FromStringBase64(std::string_view("AA\0A", 4)), FormatException);
}

}  // namespace
}  // namespace Quillmere
