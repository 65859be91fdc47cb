// Replay: every kind of input through the file and back, the file written in one rename, and
// files that are damaged, foreign, of another version or out of range refused with one line.
#include "TempDirectory.h"

#include <pinewhistle/testing/Replay.h>

#include <SDL3/SDL_mouse.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

using namespace pinewhistle;

namespace {

// Checks the replay format by building replays in memory, passing them through text or a file and
// comparing what comes back. EveryKind supplies a sample with many kinds of input at once, and in
// the refusal tests it also fills the target beforehand, so that a failed read which wrote
// anything would show. Sealed gives hand-written bodies a matching end line, so that a refusal
// comes from the body and not from the hash. Tests that touch the disk each work in a
// TempDirectory of their own.
Replay EveryKind()
{
    Replay replay;
    // Four frames, so the inputs below may name frames 0 to 3. 60000 is the longest frame time
    // accepted: 60001 is refused further down.
    replay.frameMs = {16, 17, 0, 60000};
    // Frame numbers never go down along the chain. The typed text holds spaces, a newline and
    // words that look like an end line, so it would break a file of lines if it were written as it
    // stands.
    replay.inputs.KeyDown(0, SDL_SCANCODE_A)
        .KeyUp(1, SDL_SCANCODE_A)
        .MouseMove(1, 120.5f, -3.25f)
        .MouseDown(1, SDL_BUTTON_RIGHT, 1, 2)
        .MouseUp(2, SDL_BUTTON_X2, 3, 4)
        .MouseWheel(2, 0.5f, -2.0f)
        .GamepadDown(2, 7, SDL_GAMEPAD_BUTTON_START)
        .GamepadUp(2, 0, SDL_GAMEPAD_BUTTON_SOUTH)
        .GamepadAxis(3, 1, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, -32768)
        .Type(3, "Ça va? 日本 \n end 0 x")
        .Resize(3, 1, 16384)
        .Quit(3);
    return replay;
}

// A file whose end line is right for its body, so that only what the body holds is judged.
std::string Sealed(const std::string& body, int frames)
{
    // This is 32-bit FNV-1a: each byte is xored in before the multiplication, and the unsigned
    // product wraps.
    Uint32 hash = 2166136261u;
    for (const char byte : body) {
        // Without the cast a byte such as 0xe9 would be sign-extended where char is signed, and
        // would change the hash's upper bits too.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    // The longest line is 4 characters of "end ", 11 of a negative int, a space, 8 hex digits, the
    // newline and the NUL: 26 in all.
    char end[40];
    std::snprintf(end, sizeof end, "end %d %08x\n", frames, static_cast<unsigned>(hash));
    // The hash covers the body with its last newline, but not the end line itself.
    return body + end;
}

std::string Utf8(const std::filesystem::path& path)
{
    // u8string gives UTF-8 whatever the platform's own path encoding is; its char8_t units are
    // then copied into a plain string.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace

TEST(Replay, EveryInputKindSurvivesTheFile)
{
    TempDirectory dir;
    const std::string path = Utf8(dir.Path() / "play.replay");
    std::string problem;
    ASSERT_TRUE(EveryKind().Save(path, problem)) << problem;
    Replay read;
    ASSERT_TRUE(Replay::Load(path, read, problem)) << problem;
    EXPECT_EQ(read, EveryKind());
    // The temporary name beside the target must be gone once Save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST(Replay, SavingReplacesTheOldFileWhole)
{
    TempDirectory dir;
    const std::string path = Utf8(dir.Path() / "play.replay");
    std::string problem;
    ASSERT_TRUE(EveryKind().Save(path, problem)) << problem;
    Replay shorter;
    // One frame and no inputs make a shorter text than the first save, so bytes left over from the
    // old file would spoil the read.
    shorter.frameMs = {5};
    ASSERT_TRUE(shorter.Save(path, problem)) << problem;
    Replay read;
    ASSERT_TRUE(Replay::Load(path, read, problem)) << problem;
    EXPECT_EQ(read, shorter);

    // Save does not create a missing parent folder; it fails, and the reason must fit on one line.
    EXPECT_FALSE(shorter.Save(Utf8(dir.Path() / "no-such-folder" / "x.replay"), problem));
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
}

TEST(Replay, BadFilesAreRefusedWithOneLineAndChangeNothing)
{
    const std::string good = EveryKind().ToText();
    std::string flipped = good;
    // Offset 6 is the first digit, so "frame 17" becomes "frame 27". That is still a valid entry,
    // which leaves only the hash to betray the change.
    flipped[flipped.find("frame 17") + 6] = '2';
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The says column is looked for anywhere in the problem. Several rows sit one step past a
    // limit: pad 8 where EveryKind uses 7, axis 32768, frame time 60001. In "frames miscounted"
    // the hash is right, but the end line claims 2 frames for a body with one.
    const Case cases[] = {
        {"empty", "", "not a Pinewhistle replay"},
        {"a picture", "\x89PNG\r\n\x1a\n", "not a Pinewhistle replay"},
        {"a newer version", "pinewhistle-replay 2\nend 0 00000000\n", "version 2"},
        {"no version", "pinewhistle-replay\n", "no version"},
        {"cut short", good.substr(0, good.size() / 2), "damaged"},
        {"end line lost", good.substr(0, good.rfind("end ")), "ends before its end line"},
        {"a byte changed", flipped, "end line does not match"},
        {"trailing text", good + "frame 3\n", "end line does not match"},
        {"frames miscounted", Sealed("pinewhistle-replay 1\nframe 1\n", 2), "does not match"},
        {"input before a frame", Sealed("pinewhistle-replay 1\nquit\nframe 1\n", 1),
         "before the first frame"},
        {"unknown entry", Sealed("pinewhistle-replay 1\nframe 1\njump 3\n", 1), "unknown entry"},
        {"scancode out of range", Sealed("pinewhistle-replay 1\nframe 1\nkey-down 512\n", 1),
         "key-down"},
        {"ninth gamepad", Sealed("pinewhistle-replay 1\nframe 1\npad-down 8 0\n", 1), "pad-down"},
        {"axis past its travel", Sealed("pinewhistle-replay 1\nframe 1\npad-axis 0 0 32768\n", 1),
         "pad-axis"},
        {"mouse at infinity", Sealed("pinewhistle-replay 1\nframe 1\nmouse-motion inf 0\n", 1),
         "mouse-motion"},
        {"a wheel's scroll not a number",
         Sealed("pinewhistle-replay 1\nframe 1\nmouse-wheel 0 nan\n", 1), "mouse-wheel"},
        {"text not in hex", Sealed("pinewhistle-replay 1\nframe 1\ntext 4g\n", 1), "text"},
        {"a window of no size", Sealed("pinewhistle-replay 1\nframe 1\nresize 0 10\n", 1),
         "resize"},
        {"an extra word", Sealed("pinewhistle-replay 1\nframe 1\nquit now\n", 1), "quit"},
        {"a frame of a minute and more", Sealed("pinewhistle-replay 1\nframe 60001\n", 1),
         "frame time"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Filled before the call, because many rows fail only after a valid first frame; a parser
        // that wrote straight into its target would leave that frame here.
        Replay kept = EveryKind();
        std::string problem;
        EXPECT_FALSE(Replay::FromText(row.text, kept, problem));
        EXPECT_NE(problem.find(row.says), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        EXPECT_EQ(kept, EveryKind());
    }
}

TEST(Replay, LoadNamesTheFileItRefuses)
{
    TempDirectory dir;
    const std::string foreign = Utf8(dir.Write("notes.txt", "shopping list\n"));
    const std::string missing = Utf8(dir.Path() / "missing.replay");
    Replay kept = EveryKind();
    std::string problem;
    // The reason is the one FromText gives for foreign text, here with the path in front. Whole
    // messages are compared, so a change of wording must be made here too.
    EXPECT_FALSE(Replay::Load(foreign, kept, problem));
    EXPECT_EQ(problem, "Refused replay " + foreign + ": not a Pinewhistle replay");
    EXPECT_FALSE(Replay::Load(missing, kept, problem));
    EXPECT_EQ(problem, "Cannot read the replay " + missing + ": no regular file there");
    EXPECT_EQ(kept, EveryKind());
}

// A path that names no regular file is never opened: a FIFO would block, a device read for ever.
TEST(Replay, PathsThatAreNoRegularFileAreRefusedUnopened)
{
    TempDirectory dir;
    // A directory is the one case used on every platform; the FIFO and the device need POSIX.
    std::vector<std::string> paths = {Utf8(dir.Path())};
#if !defined(_WIN32)
    const std::filesystem::path fifo = dir.Path() / "fifo.replay";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path zeros = dir.Path() / "zeros.replay";
    // The link leads to a device, so the refusal must also hold when the path gets there
    // indirectly.
    std::filesystem::create_symlink("/dev/zero", zeros);
    paths.insert(paths.end(), {Utf8(fifo), "/dev/zero", Utf8(zeros)});
#endif
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Replay kept = EveryKind();
        std::string problem;
        EXPECT_FALSE(Replay::Load(path, kept, problem));
        EXPECT_EQ(problem, "Cannot read the replay " + path + ": no regular file there");
        EXPECT_EQ(kept, EveryKind());
    }
}

// What the kit writes it reads back exactly: an empty text, and every float bit for bit.
TEST(Replay, EmptyTextsAndFloatPositionsComeBackExactly)
{
    // Values that short decimal output tends to lose: the smallest subnormal, the largest finite
    // floats, a negative zero. 16777217 has no float of its own and is stored as 16777216;
    // 0.333333343f is the same float as 1.0f / 3.
    const float positions[] = {0.1f,         1.0f / 3, -0.0f,    123456.789f, 1e-30f,
                               FLT_TRUE_MIN, FLT_MAX,  -FLT_MAX, 16777217.0f, 0.333333343f};
    Replay replay;
    replay.frameMs = {16, 16};
    replay.inputs.Type(0, "");
    for (const float x : positions) {
        replay.inputs.MouseMove(0, x, -x);
    }
    // An empty text directly before another in the same frame: dropping it or joining the two
    // would change the count checked below.
    replay.inputs.Type(1, "").Type(1, "x");
    for (const float x : positions) {
        // Dividing by 3 adds fresh bit patterns; FLT_TRUE_MIN / 3 rounds to zero.
        replay.inputs.MouseDown(1, SDL_BUTTON_LEFT, x, x / 3);
    }
    Replay read;
    std::string problem;
    ASSERT_TRUE(Replay::FromText(replay.ToText(), read, problem)) << problem;
    // An ASSERT, since the loop indexes both lists by the same i.
    ASSERT_EQ(read.inputs.Inputs().size(), replay.inputs.Inputs().size());
    for (std::size_t i = 0; i < read.inputs.Inputs().size(); ++i) {
        const ScriptedInput& want = replay.inputs.Inputs()[i];
        const ScriptedInput& got = read.inputs.Inputs()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got.text, want.text);
        // Bits are compared because == would accept 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.x), std::bit_cast<std::uint32_t>(want.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.y), std::bit_cast<std::uint32_t>(want.y));
    }
    EXPECT_EQ(read, replay);
}

// The file's own bytes in a refusal are escaped: no terminal control, no invalid UTF-8, no NUL.
TEST(Replay, RefusalsEscapeTheFilesBytes)
{
    struct Case {
        const char* name;
        std::string entry;
        const char* says;
    };
    // In the expected texts "\\x1b" stands for four visible characters. The NUL row passes its
    // length, 4, or the string would end after "a". The C1 literal is split because a hex escape
    // takes every hex digit that follows, so "\x9b31m" would read as \x9b31.
    const Case cases[] = {
        {"an escape sequence", "\x1b[2J\x1b[H", "unknown entry \"\\x1b[2J\\x1b[H\""},
        {"a NUL and a bell", std::string("a\0b\x07", 4), "unknown entry \"a\\x00b\\x07\""},
        {"invalid UTF-8", "caf\xe9\xff", "unknown entry \"caf\\xe9\\xff\""},
        {"a C1 control",
         "\xc2\x9b"
         "31m",
         "unknown entry \"\\xc2\\x9b31m\""},
        {"well-formed UTF-8 stays", "\xc3\xa9t\xc3\xa9", "unknown entry \"\xc3\xa9t\xc3\xa9\""},
        {"a backslash is doubled", "a\\x41", "unknown entry \"a\\\\x41\""},
        {"a long name is cut", std::string(100, 'z'),
         "unknown entry \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...\""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Replay kept = EveryKind();
        std::string problem;
        // The entry is followed by an argument, so the name that the message quotes ends at the
        // space.
        EXPECT_FALSE(Replay::FromText(
            Sealed("pinewhistle-replay 1\nframe 1\n" + row.entry + " 1\n", 1), kept, problem));
        EXPECT_NE(problem.find(row.says), std::string::npos) << problem;
        // The cast keeps the bytes of well-formed UTF-8 out of the test: where char is signed,
        // 0xc3 would be negative and so count as below 0x20.
        EXPECT_TRUE(std::none_of(problem.begin(), problem.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        })) << problem;
    }
}

// A text of megabytes on one line is read in one pass (it once took minutes: each byte pair
// was parsed from a copy of the rest of the line).
TEST(Replay, ALongTextLineIsReadInOnePass)
{
    // 1 << 20 is 1048576 characters; as the file holds text in hex, that makes 2097152 digits on
    // one line.
    const std::string typed(1 << 20, 'q');
    Replay replay;
    replay.frameMs = {16};
    replay.inputs.Type(0, typed);
    Replay read;
    std::string problem;
    ASSERT_TRUE(Replay::FromText(replay.ToText(), read, problem)) << problem;
    ASSERT_EQ(read.inputs.Inputs().size(), 1u);
    EXPECT_EQ(read.inputs.Inputs()[0].text, typed);
}
