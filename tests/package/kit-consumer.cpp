// A game's test program built against the installed testing kit: a headless game from settings
// of its own, a scripted key, a frame read back and compared with itself as its golden.
#include <pinewhistle/testing/GoldenFrame.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <cstdio>
#include <string>

int main()
{
    pinewhistle::EngineSettings settings;
    settings.window.width = 32;
    settings.window.height = 24;
    pinewhistle::HeadlessGame game;
    std::string problem;
    if (!game.Start(settings) ||
        !game.Play(pinewhistle::InputScript().KeyTap(0, SDL_SCANCODE_SPACE), problem)) {
        std::fprintf(stderr, "kit consumer: %s\n", problem.c_str());
        return 1;
    }
    game.Step(16, 3);
    pinewhistle::FrameImage frame;
    if (!game.ReadFrame(frame, problem)) {
        std::fprintf(stderr, "kit consumer: %s\n", problem.c_str());
        return 1;
    }
    const bool same = pinewhistle::GoldenFrame::Compare(frame, frame).matches;
    std::printf("kit consumer: %d frames of %d x %d, %s\n", game.FrameNumber(), frame.width,
                frame.height, same ? "matching" : "differing");
    return same ? 0 : 1;
}
