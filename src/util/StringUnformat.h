#pragma once
// The reverse of composite formatting: the texts that stood where a format's placeholders are.
//
//     Unformat("12 of 30", "{0} of {1}")  ->  {"12", "30"}
//
// The format becomes a regular expression anchored at both ends, in which every {n} captures one
// or more characters (greedily) and the characters [ ^ $ . | ? * + ( ) match themselves; any
// other character keeps its regular-expression meaning. Placeholders are read from {0} up without
// gaps: collecting stops at the first number that is missing. Like any "$" anchor, the end also
// matches before a final line feed of the input.

#include <string>
#include <string_view>
#include <vector>

namespace Quillmere {

class StringUnformat {
public:
    // Empty when the input does not match. Throws std::invalid_argument when the format does not
    // make a valid expression (a backslash before a letter that is no escape, say).
    static std::vector<std::string> Unformat(std::string_view input, std::string_view formatString);
};

}  // namespace Quillmere
