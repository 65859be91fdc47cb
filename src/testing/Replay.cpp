// Replay: the text file of a play-through, written whole and renamed into place, and read back
// with every line checked before anything is handed over.
#include "pinewhistle/testing/Replay.h"

#include "platform/RegularFile.h"
#include "platform/Utf8Path.h"
#include "testing/PrintableText.h"

#include <SDL3/SDL_mouse.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace pinewhistle {

namespace {

using Kind = ScriptedInput::Kind;

// Checked when a replay is read; ToText writes whatever size it is given.
constexpr int kLargestWindowSide = 16384;
constexpr int kHighestMouseButton = SDL_BUTTON_X2;
// How much of an unknown entry's name a refusal quotes.
constexpr std::size_t kQuotedBytes = 40;

struct KindName {
    Kind kind;
    const char* name;
};

// These names are part of the file format, so renaming one makes saved replays unreadable. A new
// kind needs a row here and a case in both InputLine and ReadInput. The words "frame" and "end"
// are taken: ReadBody tests for them before it looks here.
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

// The match is exact, case included; nullopt lets ReadBody refuse the line as an unknown entry.
std::optional<Kind> KindNamed(std::string_view name)
{
    for (const KindName& entry : kKindNames) {
        if (name == entry.name) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

// The 32-bit FNV-1a hash: each byte is mixed in by exclusive or, then multiplied, wrapping modulo
// 2^32. It changes with the order of the bytes as well as their values, so swapped lines show up
// too.
Uint32 Fnv1a(std::string_view bytes)
{
    Uint32 hash = 2166136261u;
    for (const char byte : bytes) {
        // Without the cast a byte of 0x80 or more could be sign-extended and flip the upper bits
        // of the hash.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash;
}

// Typed text may hold spaces and line feeds, which would split the entry into words or lines. As
// hex it is one word: "A b" becomes 412062.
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

// Takes lower case only, as Hex writes it; -1 marks any other character.
int HexDigit(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    return digit >= 'a' && digit <= 'f' ? digit - 'a' + 10 : -1;
}

// Linear in the length: a text of millions of bytes is read in one pass.
std::optional<std::string> FromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // For "4a" high is 4 and low is 10, so the byte is 4 * 16 + 10 = 74, the letter J.
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

// Nine significant digits give every float back bit for bit.
std::string FloatText(float value)
{
    // The longest results, such as -1.17549435e-38, take 15 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Writes one entry without its line feed. ReadInput reads the fields back in this same order, so
// the two have to change together. A left press at (10.5, 20) becomes "mouse-down 1 10.5 20".
std::string InputLine(const ScriptedInput& input)
{
    std::string line = NameOf(input.kind);
    const auto number = [&line](auto value) { line += ' ' + std::to_string(value); };
    const auto point = [&line](float value) { line += ' ' + FloatText(value); };
    switch (input.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        number(input.code);
        break;
    case Kind::MouseMotion:
    case Kind::MouseWheel:
        point(input.x);
        point(input.y);
        break;
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp:
        number(input.code);
        point(input.x);
        point(input.y);
        break;
    case Kind::GamepadButtonDown:
    case Kind::GamepadButtonUp:
        number(input.pad);
        number(input.code);
        break;
    case Kind::GamepadAxis:
        number(input.pad);
        number(input.code);
        number(input.value);
        break;
    case Kind::Text:
        // An empty text is the entry's name alone.
        if (!input.text.empty()) {
            line += ' ' + Hex(input.text);
        }
        break;
    case Kind::Resize:
        number(static_cast<int>(input.x));
        number(static_cast<int>(input.y));
        break;
    case Kind::Quit:
        break;
    }
    return line;
}

// Reads the words of one line into fields; false when a word is missing, malformed or extra.
// Words are views into the line: a line of millions of bytes is never copied whole.
class Words {
public:
    // Keeps a view only, so the text has to outlive this object and the words taken from it.
    explicit Words(std::string_view text) : line(text) {}
    // Parsing into a long long first lets a number too big for an int, such as 4294967296, fail
    // the range test instead of wrapping. The value is written only on success.
    bool Int(int& value, int lowest, int highest)
    {
        long long read = 0;
        if (!Parsed(read) || read < lowest || read > highest) {
            return false;
        }
        value = static_cast<int>(read);
        return true;
    }
    // from_chars also accepts "inf" and "nan", which the finite test turns away.
    bool Float(float& value) { return Parsed(value) && std::isfinite(value); }
    // Skips leading space, hands out the next word and leaves at just behind it. In "key-down 4"
    // the first call gives "key-down" and sets at to 8; the second gives "4", and the third is
    // false.
    bool Word(std::string_view& value)
    {
        const std::size_t start = line.find_first_not_of(kSpace, at);
        if (start == std::string_view::npos) {
            at = line.size();
            return false;
        }
        const std::size_t end = std::min(line.find_first_of(kSpace, start), line.size());
        value = line.substr(start, end - start);
        at = end;
        return true;
    }
    // Takes a word when there is one left, so it belongs after the last field has been read.
    bool End()
    {
        std::string_view extra;
        return !Word(extra);
    }

private:
    // The line feed is absent because NextLine has already split on it. A carriage return passes
    // as space between words but still counts in the hash.
    static constexpr std::string_view kSpace = " \t\r\v\f";

    // The whole next word as a number, or false.
    template <typename Number> bool Parsed(Number& value)
    {
        std::string_view word;
        if (!Word(word)) {
            return false;
        }
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The number has to fill the word: for "12x" parsing stops at the x, short of the end, and
        // the word is refused.
        return error == std::errc{} && end == word.data() + word.size();
    }

    std::string_view line;
    std::size_t at = 0;
};

// Each field is checked against its range, and the first bad one ends the reading, which may leave
// input half filled; ReadBody then drops it. Extra words are left for the caller's End to find.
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
        std::string_view hex;
        // A missing word is a valid empty text, while bad hex gives nullopt. So "text" reads as an
        // empty string, "text 4869" as "Hi", and "text 486" is refused for its odd length.
        std::optional<std::string> text = words.Word(hex) ? FromHex(hex) : std::string();
        input.text = std::move(text).value_or("");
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

// The next line of text from at (which moves past it and its line feed); false at the end.
bool NextLine(std::string_view text, std::size_t& at, std::string_view& line)
{
    if (at >= text.size()) {
        return false;
    }
    // The last line may lack a line feed: find then gives npos, which min turns into the end of
    // the text. From "a\nb" come "a" with at moved to 2, then "b" with at 3.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    line = text.substr(at, end - at);
    at = end < text.size() ? end + 1 : end;
    return true;
}

// The lines between the header and the end line; false with the reason and the line's number.
bool ReadBody(std::string_view text, std::size_t& at, int& lineNumber, std::string_view& endLine,
              std::size_t& endAt, Replay& read, std::string& why)
{
    std::string_view line;
    // Where each line starts: the hash covers everything before the end line.
    while ((endAt = at, NextLine(text, at, line))) {
        ++lineNumber;
        Words words(line);
        std::string_view kindName;
        if (!words.Word(kindName)) {
            why = "an empty line";
            return false;
        }
        // Only the first word is looked at here; FromText compares the whole line with the one it
        // expects.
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
            why = "unknown entry \"" + PrintableText(kindName, kQuotedBytes) + "\"";
            return false;
        }
        // An input belongs to the latest frame line above it, so without one there is no frame to
        // give it.
        if (read.frameMs.empty()) {
            why = "input before the first frame";
            return false;
        }
        ScriptedInput input;
        // Frames count from 0: after the second frame line the size is 2 and the input gets frame
        // 1.
        input.frame = static_cast<int>(read.frameMs.size()) - 1;
        if (!ReadInput(*kind, words, input) || !words.End()) {
            why = "a " + std::string(kindName) + " entry out of range or malformed";
            return false;
        }
        read.inputs.Add(std::move(input));
    }
    why = "it ends before its end line";
    return false;
}

} // namespace

// Writes the header, then each frame's time followed by its inputs, then an end line with the
// frame count and the hash of all the text before it. Two frames of 16 ms with key 4 pressed in
// the second give "frame 16", "frame 16", "key-down 4" and a line starting "end 2".
std::string Replay::ToText() const
{
    std::string text = std::string(kMagic) + ' ' + std::to_string(kVersion) + '\n';
    // The inputs in the order of their frames, each frame's in the order they were added: one
    // pass over the frames and one over the inputs, however many of each there are.
    std::vector<const ScriptedInput*> ordered;
    // Sorting pointers leaves the script as it is and avoids copying typed texts.
    for (const ScriptedInput& input : inputs.Inputs()) {
        ordered.push_back(&input);
    }
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const ScriptedInput* a, const ScriptedInput* b) { return a->frame < b->frame; });
    auto next = ordered.begin();
    for (std::size_t frame = 0; frame < frameMs.size(); ++frame) {
        text += "frame " + std::to_string(frameMs[frame]) + '\n';
        while (next != ordered.end() && (*next)->frame < static_cast<int>(frame)) {
            ++next; // an input before the first frame is never delivered
        }
        // Inputs numbered past the last frame are never reached, so they are left out of the file.
        for (; next != ordered.end() && (*next)->frame == static_cast<int>(frame); ++next) {
            text += InputLine(**next) + '\n';
        }
    }
    // Room for the longest line: 4 characters for "end ", up to 20 digits, a space, 8 hex digits,
    // the line feed and the terminator make 35.
    char end[40];
    std::snprintf(end, sizeof end, "end %zu %08x\n", frameMs.size(),
                  static_cast<unsigned>(Fnv1a(text)));
    return text + end;
}

// Writes a neighbouring ".partial" file first and renames it over the target only once complete,
// so a failed write leaves an earlier replay at that path as it was. Being in the same directory
// keeps the rename within one file system.
bool Replay::Save(const std::string& path, std::string& problem) const
{
    const std::filesystem::path target = PathFromUtf8(path);
    std::filesystem::path partial = target;
    partial += ".partial";
    const std::string text = ToText();
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes what is still buffered, so the test below also catches a write that
        // fails only at this point, as well as a file that never opened.
        out.close();
        if (!out) {
            problem = "Cannot write the replay " + path;
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error) {
        // This overwrites error, which is no longer needed once the rename is known to have
        // failed.
        std::filesystem::remove(partial, error);
        problem = "Cannot move the replay into place at " + path;
        return false;
    }
    return true;
}

// On failure replay keeps its old contents and problem names the path, with the reason from
// FromText put behind it.
bool Replay::Load(const std::string& path, Replay& replay, std::string& problem)
{
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!ReadRegularFile(path, kMaxFileBytes, bytes, reason)) {
        problem = "Cannot read the replay " + path + ": " + reason;
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!FromText(text, replay, problem)) {
        problem = "Refused replay " + path + ": " + problem;
        return false;
    }
    return true;
}

bool Replay::FromText(std::string_view text, Replay& replay, std::string& problem)
{
    std::size_t at = 0;
    std::string_view header;
    // With empty text this returns false and header stays empty, so the check for the magic word
    // refuses it.
    NextLine(text, at, header);
    int version = 0;
    Words words(header);
    std::string_view magic;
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
    // Everything is gathered here and moved into replay only after the end line has matched.
    Replay read;
    int lineNumber = 1;
    std::string_view endLine;
    std::string why;
    std::size_t endAt = 0;
    if (!ReadBody(text, at, lineNumber, endLine, endAt, read, why)) {
        problem = "damaged: line " + std::to_string(lineNumber) + ": " + why;
        return false;
    }
    char expected[40];
    std::snprintf(expected, sizeof expected, "end %zu %08x", read.frameMs.size(),
                  static_cast<unsigned>(Fnv1a(text.substr(0, endAt))));
    // Compared as text, so the count, the hash and the spacing all have to be just as ToText
    // writes them. The second test refuses anything after the end line; its own line feed has
    // already been passed and may be missing.
    if (endLine != expected || at < text.size()) {
        problem = "damaged: its end line does not match what it holds";
        return false;
    }
    replay = std::move(read);
    return true;
}

} // namespace pinewhistle
