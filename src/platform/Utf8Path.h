// File paths as the engine's interface takes them, UTF-8 on every system, made into the path
// type the C++ library opens files with.
#pragma once

#include <filesystem>
#include <string>

namespace pinewhistle {

// The path the UTF-8 string names. On Windows it is converted to UTF-16, so that files are
// opened through the wide API whatever the system's ANSI code page; elsewhere the bytes are the
// path. Malformed UTF-8 becomes U+FFFD on Windows and so names no file that exists there.
std::filesystem::path PathFromUtf8(const std::string& utf8);

} // namespace pinewhistle
