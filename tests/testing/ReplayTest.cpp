// Replay: every kind of input through the file and back, the file written in one rename, and
// files that are damaged, foreign, of another version or out of range refused with one line.
#include "TempDirectory.h"

#include <pinewhistle/testing/Replay.h>

#include <SDL3/SDL_mouse.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace pinewhistle;

namespace {

Replay EveryKind()
{
    Replay replay;
    replay.frameMs = {16, 17, 0, 60000};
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
    Uint32 hash = 2166136261u;
    for (const char byte : body) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    char end[40];
    std::snprintf(end, sizeof end, "end %d %08x\n", frames, static_cast<unsigned>(hash));
    return body + end;
}

std::string Utf8(const std::filesystem::path& path)
{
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
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST(Replay, SavingReplacesTheOldFileWhole)
{
    TempDirectory dir;
    const std::string path = Utf8(dir.Path() / "play.replay");
    std::string problem;
    ASSERT_TRUE(EveryKind().Save(path, problem)) << problem;
    Replay shorter;
    shorter.frameMs = {5};
    ASSERT_TRUE(shorter.Save(path, problem)) << problem;
    Replay read;
    ASSERT_TRUE(Replay::Load(path, read, problem)) << problem;
    EXPECT_EQ(read, shorter);

    EXPECT_FALSE(shorter.Save(Utf8(dir.Path() / "no-such-folder" / "x.replay"), problem));
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
}

TEST(Replay, BadFilesAreRefusedWithOneLineAndChangeNothing)
{
    const std::string good = EveryKind().ToText();
    std::string flipped = good;
    flipped[flipped.find("frame 17") + 6] = '2';
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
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
    EXPECT_FALSE(Replay::Load(foreign, kept, problem));
    EXPECT_EQ(problem, "Refused replay " + foreign + ": not a Pinewhistle replay");
    EXPECT_FALSE(Replay::Load(missing, kept, problem));
    EXPECT_EQ(problem, "Cannot read the replay " + missing);
    EXPECT_EQ(kept, EveryKind());
}
