// Paths are UTF-8 in the engine's interface on every system. The C++ library reads a narrow
// string in the system's own encoding, which on Windows is the ANSI code page and not UTF-8.
#pragma once

#include <filesystem>
#include <string>

namespace pinewhistle {

// The path that the UTF-8 text names; an empty path, which names no file, when the text is not
// valid UTF-8 on a system that must convert it.
std::filesystem::path PathFromUtf8(const std::string& utf8);

} // namespace pinewhistle
