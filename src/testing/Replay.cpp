// Replay: the text file of a play-through, written whole and renamed into place, and read back
// with every line checked before anything is handed over.
#include "pinewhistle/testing/Replay.h"

#include "platform/Utf8Path.h"

#include <SDL3/SDL_mouse.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace pinewhistle {

namespace {

using Kind = ScriptedInput::Kind;

// A replay larger than this is no play-through of a game: refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr int kLargestWindowSide = 16384;
constexpr int kHighestMouseButton = SDL_BUTTON_X2;

struct KindName {
    Kind kind;
    const char* name;
};

constexpr std::array<KindName, 12> kKindNames{{
    {Kind::KeyDown, "key-down"},
    {Kind::KeyUp, "key-up"},
    {Kind::MouseMotion, "mouse-motion"},
    {Kind::MouseButtonDown, "mouse-down"},
    {Kind::MouseButtonUp, "mouse-up"},
    {Kind::MouseWheel, "mouse-wheel"},
    {Kind::GamepadButtonDown, "pad-down"},
    {Kind::GamepadButtonUp, "pad-up"},
    {Kind::GamepadAxis, "pad-axis"},
    {Kind::Text, "text"},
    {Kind::Resize, "resize"},
    {Kind::Quit, "quit"},
}};

const char* NameOf(Kind kind)
{
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return "";
}

std::optional<Kind> KindNamed(const std::string& name)
{
    for (const KindName& entry : kKindNames) {
        if (name == entry.name) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

Uint32 Fnv1a(const std::string& bytes)
{
    Uint32 hash = 2166136261u;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash;
}

std::string Hex(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        hex += kDigits[value >> 4];
        hex += kDigits[value & 0xF];
    }
    return hex;
}

std::optional<std::string> FromHex(const std::string& hex)
{
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        if (std::sscanf(hex.c_str() + i, "%2x", &value) != 1 ||
            hex.find_first_not_of("0123456789abcdef", i) < i + 2) {
            return std::nullopt;
        }
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string InputLine(const ScriptedInput& input)
{
    std::ostringstream line;
    line << NameOf(input.kind);
    switch (input.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        line << ' ' << input.code;
        break;
    case Kind::MouseMotion:
    case Kind::MouseWheel:
        line << ' ' << input.x << ' ' << input.y;
        break;
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp:
        line << ' ' << input.code << ' ' << input.x << ' ' << input.y;
        break;
    case Kind::GamepadButtonDown:
    case Kind::GamepadButtonUp:
        line << ' ' << input.pad << ' ' << input.code;
        break;
    case Kind::GamepadAxis:
        line << ' ' << input.pad << ' ' << input.code << ' ' << input.value;
        break;
    case Kind::Text:
        line << ' ' << Hex(input.text);
        break;
    case Kind::Resize:
        line << ' ' << static_cast<int>(input.x) << ' ' << static_cast<int>(input.y);
        break;
    case Kind::Quit:
        break;
    }
    return line.str();
}

// Reads the words of one line into fields; false when a word is missing, malformed or extra.
class Words {
public:
    explicit Words(const std::string& line) : in(line) {}
    bool Int(int& value, int lowest, int highest)
    {
        long long read = 0;
        if (!(in >> read) || read < lowest || read > highest) {
            return false;
        }
        value = static_cast<int>(read);
        return true;
    }
    bool Float(float& value) { return static_cast<bool>(in >> value) && std::isfinite(value); }
    bool Word(std::string& value) { return static_cast<bool>(in >> value); }
    bool End()
    {
        std::string extra;
        return !(in >> extra);
    }

private:
    std::istringstream in;
};

bool ReadInput(Kind kind, Words& words, ScriptedInput& input)
{
    input.kind = kind;
    switch (kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        return words.Int(input.code, 0, SDL_SCANCODE_COUNT - 1);
    case Kind::MouseMotion:
    case Kind::MouseWheel:
        return words.Float(input.x) && words.Float(input.y);
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp:
        return words.Int(input.code, SDL_BUTTON_LEFT, kHighestMouseButton) &&
               words.Float(input.x) && words.Float(input.y);
    case Kind::GamepadButtonDown:
    case Kind::GamepadButtonUp:
        return words.Int(input.pad, 0, InputScript::kMaxGamepads - 1) &&
               words.Int(input.code, 0, SDL_GAMEPAD_BUTTON_COUNT - 1);
    case Kind::GamepadAxis:
        return words.Int(input.pad, 0, InputScript::kMaxGamepads - 1) &&
               words.Int(input.code, 0, SDL_GAMEPAD_AXIS_COUNT - 1) &&
               words.Int(input.value, SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX);
    case Kind::Text: {
        std::string hex;
        std::optional<std::string> text = words.Word(hex) ? FromHex(hex) : std::nullopt;
        input.text = text.value_or("");
        return text.has_value();
    }
    case Kind::Resize: {
        int width = 0;
        int height = 0;
        const bool read =
            words.Int(width, 1, kLargestWindowSide) && words.Int(height, 1, kLargestWindowSide);
        input.x = static_cast<float>(width);
        input.y = static_cast<float>(height);
        return read;
    }
    case Kind::Quit:
        return true;
    }
    return false;
}

// The lines between the header and the end line; false with the reason and the line's number.
bool ReadBody(std::istringstream& in, int& lineNumber, std::string& endLine, std::size_t& endAt,
              Replay& read, std::string& why)
{
    std::string line;
    // Where each line starts: the hash covers everything before the end line.
    while ((endAt = static_cast<std::size_t>(in.tellg()), std::getline(in, line))) {
        ++lineNumber;
        Words words(line);
        std::string kindName;
        if (!words.Word(kindName)) {
            why = "an empty line";
            return false;
        }
        if (kindName == "end") {
            endLine = line;
            return true;
        }
        if (kindName == "frame") {
            int ms = 0;
            if (!words.Int(ms, 0, static_cast<int>(Replay::kMaxFrameMs)) || !words.End()) {
                why = "a frame time that is no number of milliseconds up to " +
                      std::to_string(Replay::kMaxFrameMs);
                return false;
            }
            read.frameMs.push_back(static_cast<Uint32>(ms));
            continue;
        }
        const std::optional<Kind> kind = KindNamed(kindName);
        if (!kind) {
            why = "unknown entry \"" + kindName + "\"";
            return false;
        }
        if (read.frameMs.empty()) {
            why = "input before the first frame";
            return false;
        }
        ScriptedInput input;
        input.frame = static_cast<int>(read.frameMs.size()) - 1;
        if (!ReadInput(*kind, words, input) || !words.End()) {
            why = "a " + kindName + " entry out of range or malformed";
            return false;
        }
        read.inputs.Add(std::move(input));
    }
    why = "it ends before its end line";
    return false;
}

} // namespace

std::string Replay::ToText() const
{
    std::ostringstream text;
    text << kMagic << ' ' << kVersion << '\n';
    const std::vector<ScriptedInput>& all = inputs.Inputs();
    for (std::size_t frame = 0; frame < frameMs.size(); ++frame) {
        text << "frame " << frameMs[frame] << '\n';
        for (const ScriptedInput& input : all) {
            if (input.frame == static_cast<int>(frame)) {
                text << InputLine(input) << '\n';
            }
        }
    }
    std::string body = text.str();
    char end[40];
    std::snprintf(end, sizeof end, "end %zu %08x\n", frameMs.size(),
                  static_cast<unsigned>(Fnv1a(body)));
    return body + end;
}

bool Replay::Save(const std::string& path, std::string& problem) const
{
    const std::filesystem::path target = PathFromUtf8(path);
    std::filesystem::path partial = target;
    partial += ".partial";
    const std::string text = ToText();
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            problem = "Cannot write the replay " + path;
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::filesystem::remove(partial, error);
        problem = "Cannot move the replay into place at " + path;
        return false;
    }
    return true;
}

bool Replay::Load(const std::string& path, Replay& replay, std::string& problem)
{
    const std::filesystem::path file = PathFromUtf8(path);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        problem = "Cannot read the replay " + path;
        return false;
    }
    if (size > kMaxFileBytes) {
        problem = "Refused replay " + path + ": " + std::to_string(size) +
                  " bytes is more than any play-through";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        problem = "Cannot read the replay " + path;
        return false;
    }
    if (!FromText(text, replay, problem)) {
        problem = "Refused replay " + path + ": " + problem;
        return false;
    }
    return true;
}

bool Replay::FromText(const std::string& text, Replay& replay, std::string& problem)
{
    std::istringstream in(text);
    std::string magic;
    std::string header;
    std::getline(in, header);
    int version = 0;
    Words words(header);
    if (!words.Word(magic) || magic != kMagic) {
        problem = "not a Pinewhistle replay";
        return false;
    }
    if (!words.Int(version, 0, 1 << 30) || !words.End()) {
        problem = "damaged: line 1 has no version";
        return false;
    }
    if (version != kVersion) {
        problem = "version " + std::to_string(version) + ", this engine reads version " +
                  std::to_string(kVersion);
        return false;
    }
    Replay read;
    int lineNumber = 1;
    std::string endLine;
    std::string why;
    std::size_t endAt = 0;
    if (!ReadBody(in, lineNumber, endLine, endAt, read, why)) {
        problem = "damaged: line " + std::to_string(lineNumber) + ": " + why;
        return false;
    }
    char expected[40];
    std::snprintf(expected, sizeof expected, "end %zu %08x", read.frameMs.size(),
                  static_cast<unsigned>(Fnv1a(text.substr(0, endAt))));
    std::string rest;
    const bool trailing = static_cast<bool>(std::getline(in, rest));
    if (endLine != expected || trailing) {
        problem = "damaged: its end line does not match what it holds";
        return false;
    }
    replay = std::move(read);
    return true;
}

} // namespace pinewhistle
