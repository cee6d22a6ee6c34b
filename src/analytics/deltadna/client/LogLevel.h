#pragma once

namespace Quillmere::ddna {

// How much the analytics client writes to the developer log: messages of this level and above.
enum class LogLevel : int { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };

}  // namespace Quillmere::ddna
