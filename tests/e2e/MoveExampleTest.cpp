// The move example driven by real key presses: a held key moves the beetle (a round sprite that
// covers the engine's 100 x 100 square) by 50 px for every second the engine counted it held,
// the second font's line of text is drawn in yellow, and the window's close button ends the game
// with status 0.
#include "RunningProgramTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kPixelsPerSecond = 50.0;
constexpr Area kSquareAtStart{100, 100, 100, 100};
// Below the frames-per-second figure and above the line of text: the square alone is drawn
// here while it stays within a square's size of where it starts.
constexpr Area kPlayfield{0, ProgramUnderX::kOverlayArea.height, 800, 530};
constexpr Rgb kTextYellow{255, 200, 0};

// A frame starts no earlier than this after the previous frame was presented: the engine's
// delay at the end of every frame.
constexpr Seconds kFrameDelay{0.015};
// SDL counts frame times in whole milliseconds, and a key event reaches the program's
// connection a moment after the X server has taken it: a little on each side of the bound.
constexpr Seconds kTimingSlack{0.002};

struct HeldKey {
    const char* name;
    KeySymbol key;
    int dx; // the square's direction while the key is held
    int dy;
};

// One hold of a key as the test saw it. Each lead bounds how long before its key event the frame
// whose dt first (or last) counted the key down may have started.
struct KeyHold {
    Seconds held{}; // from the key-down event to the key-up event
    Seconds pressLead{};
    Seconds releaseLead{};
    int framesSeen = 0; // presents seen while the key was down
};

} // namespace

class MoveExampleTest : public RunningProgramTest {
protected:
    MoveExampleTest() : RunningProgramTest(ProgramUnderX::MoveExample()) {}

    static constexpr Seconds kHoldFor{1.5};

    // The beetle's place, found as the bounds of the lit pixels of the playfield: it is round,
    // so they are its square's whichever way it faces. Its head is white, the rest orange.
    ::testing::AssertionResult SquareAt(Area& square)
    {
        const Image playfield = session.X().Capture(window, kPlayfield);
        const Area lit = playfield.LitBounds();
        int white = 0;
        double headX = 0.0;
        double headY = 0.0;
        for (int y = lit.y; y < lit.y + lit.height; ++y) {
            for (int x = lit.x; x < lit.x + lit.width; ++x) {
                const Rgb pixel = playfield.At(x, y);
                if (pixel == kWhite) {
                    ++white;
                    headX += x - lit.x - lit.width / 2.0;
                    headY += y - lit.y - lit.height / 2.0;
                }
                if (pixel != kBlack && pixel != kWhite && pixel.b > pixel.r) {
                    return ::testing::AssertionFailure()
                           << "the lit pixels of the playfield are no beetle: " << pixel << " at ("
                           << x << ", " << y + kPlayfield.y << ")";
                }
            }
        }
        if (white == 0) {
            return ::testing::AssertionFailure() << "the beetle has no white head";
        }
        head = {headX / white, headY / white};
        square = {lit.x + kPlayfield.x, lit.y + kPlayfield.y, lit.width, lit.height};
        return ::testing::AssertionSuccess();
    }

    // Where the beetle's head is from its centre, as the last SquareAt found it.
    struct {
        double x;
        double y;
    } head{};

    // Holds the key for about kHoldFor, watching every frame meanwhile.
    //
    // Each frame that sees the key down moves the square by speed * dt, and its dt runs from the
    // start of the frame before. The time moved therefore runs from the start of the last frame
    // that pumped its events before the key-down to the start of the last one before the key-up,
    // and differs from the time held by at most a lead at either end. A lead is bounded by what
    // the test saw: the marker painted two redraws before the key event was covered by a present
    // that came before that frame's start by at least the engine's frame delay.
    ::testing::AssertionResult HoldKey(KeySymbol key, KeyHold& hold)
    {
        std::vector<Clock::time_point> markers;
        const auto redrawn = [&] {
            markers.push_back(Clock::now());
            return Redrawn();
        };
        for (int frame = 0; frame < 2; ++frame) {
            if (!redrawn()) {
                return ::testing::AssertionFailure() << "before the key-down";
            }
        }
        const Clock::time_point pressMarker = markers[markers.size() - 2];
        if (::testing::AssertionResult down = Hold({key}, true); !down) {
            return down;
        }
        const Clock::time_point pressed = Clock::now();
        while (Clock::now() - pressed < kHoldFor) {
            if (!redrawn()) {
                static_cast<void>(Hold({key}, false));
                return ::testing::AssertionFailure() << "while the key was held";
            }
        }
        const Clock::time_point releaseMarker = markers[markers.size() - 2];
        static_cast<void>(Hold({key}, false));
        const Clock::time_point released = Clock::now();

        hold.held = released - pressed;
        hold.pressLead = pressed - pressMarker - kFrameDelay + kTimingSlack;
        hold.releaseLead = released - releaseMarker - kFrameDelay + kTimingSlack;
        hold.framesSeen = static_cast<int>(markers.size()) - 2;
        // Two frames on, the key-up has been pumped; a third leaves margin.
        for (int frame = 0; frame < 3; ++frame) {
            if (!Redrawn()) {
                return ::testing::AssertionFailure() << "after the key-up";
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MoveExampleTest, HeldKeysMoveTheSquareBy50PixelsPerSecondHeld)
{
    // The game's own directions: W up, A left, S down, D right.
    const HeldKey keys[] = {
        {"D moves it right", XK_d, 1, 0},
        {"S moves it down", XK_s, 0, 1},
    };
    ASSERT_TRUE(Redrawn());
    Area square;
    ASSERT_TRUE(SquareAt(square));
    EXPECT_EQ(square.x, kSquareAtStart.x);
    EXPECT_EQ(square.y, kSquareAtStart.y);
    ASSERT_EQ(square.width, kSquareAtStart.width);
    ASSERT_EQ(square.height, kSquareAtStart.height);

    for (const HeldKey& row : keys) {
        SCOPED_TRACE(row.name);
        const Area before = square;
        KeyHold hold;
        ASSERT_TRUE(HoldKey(row.key, hold));
        ASSERT_TRUE(SquareAt(square));
        Area still;
        ASSERT_TRUE(Redrawn());
        ASSERT_TRUE(SquareAt(still));
        EXPECT_EQ(still.x, square.x) << "the square moves on after the key-up";
        EXPECT_EQ(still.y, square.y) << "the square moves on after the key-up";
        EXPECT_EQ(square.width, kSquareAtStart.width);
        EXPECT_EQ(square.height, kSquareAtStart.height);

        const int moved = row.dx * (square.x - before.x) + row.dy * (square.y - before.y);
        const int across = row.dy * (square.x - before.x) + row.dx * (square.y - before.y);
        // The square is drawn at its position truncated to whole pixels: up to one pixel short.
        const double least = kPixelsPerSecond * (hold.held - hold.releaseLead).count() - 1.0;
        const double most = kPixelsPerSecond * (hold.held + hold.pressLead).count();
        RecordProperty(std::string(row.name),
                       std::to_string(moved) + " px in " +
                           std::to_string(hold.held.count() * 1000.0) + " ms held over " +
                           std::to_string(hold.framesSeen) + " frames; expected " +
                           std::to_string(least) + " to " + std::to_string(most) + " px");
        EXPECT_EQ(across, 0) << "moved across the key's direction";
        EXPECT_GT(row.dx * head.x + row.dy * head.y, 20.0) << "the beetle faces where it went";
        EXPECT_GT(moved, least) << "held " << hold.held.count() << " s, key-up lead "
                                << hold.releaseLead.count() << " s";
        EXPECT_LE(moved, most) << "held " << hold.held.count() << " s, key-down lead "
                               << hold.pressLead.count() << " s";
    }
}

TEST_F(MoveExampleTest, DrawsItsLineOfTextInYellow)
{
    ASSERT_TRUE(Redrawn());
    const Image text = session.X().Capture(window, ProgramUnderX::kMoveTextArea);
    int lit = 0;
    int fullyCovered = 0;
    for (int y = 0; y < text.Height(); ++y) {
        for (int x = 0; x < text.Width(); ++x) {
            const Rgb pixel = text.At(x, y);
            if (pixel == kBlack) {
                continue;
            }
            ++lit;
            fullyCovered += pixel == kTextYellow ? 1 : 0;
            // Yellow blended onto black keeps its hue: no blue, less green than red.
            EXPECT_EQ(pixel.b, 0) << "at (" << x << ", " << y << ")";
            EXPECT_LE(pixel.g, pixel.r) << "at (" << x << ", " << y << ")";
        }
    }
    // "W A S D move the square" at 20 px covers well over a thousand pixels.
    EXPECT_GT(lit, 1000);
    EXPECT_GT(fullyCovered, 100);
}

TEST_F(MoveExampleTest, EndsWithStatus0OnACloseRequestHavingWrittenOnlyItsFontLines)
{
    constexpr int kFramesSeen = 5;
    for (int frame = 0; frame < kFramesSeen; ++frame) {
        ASSERT_TRUE(Redrawn());
    }
    ASSERT_TRUE(ClosesWithStatus0());
    EXPECT_EQ(session.Program().Err(), "");

    // The fonts load without a line, and the frames write none: a game object writes nothing.
    EXPECT_EQ(session.Program().Out(), "");
}
