// Every example game started from the file system's root, as a launcher or a desktop file may
// start it: its fonts, pictures and sounds lie beside it, not in the working directory, and it
// must find them all. A refused asset is a line on standard error (SDL's log), or start-up fails.
#include "RunningProgramTest.h"

#include <string>

namespace {

// The scores bricks keeps go into a home of the test's own.
const TempDirectory& Home()
{
    static const TempDirectory home;
    return home;
}

TestedProgram FromRoot(const std::string& name)
{
    TestedProgram tested = *ProgramUnderX::Named(name);
    // Nothing copied beside the harness's folder: only the program's own folder holds assets.
    tested.fonts.clear();
    tested.workingDirectory = "/";
    tested.environment["HOME"] = Home().Path().string();
    tested.environment["XDG_DATA_HOME"] = std::nullopt;
    return tested;
}

} // namespace

class ExampleFromRootTest : public RunningProgramTest,
                            public ::testing::WithParamInterface<const char*> {
protected:
    ExampleFromRootTest() : RunningProgramTest(FromRoot(GetParam())) {}
};

TEST_P(ExampleFromRootTest, FindsEveryAssetBesideItself)
{
    ASSERT_TRUE(ClosesWithStatus0());
    EXPECT_EQ(session.Program().Err(), "") << "no asset refused";
}

// bounce and move draw a picture and text; scenes text and a sound; bricks all three, and music;
// world and split pictures, text and render targets or viewports.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleFromRootTest,
                         ::testing::Values("bounce", "move", "scenes", "bricks", "world", "split"),
                         [](const ::testing::TestParamInfo<const char*>& example) {
                             return std::string(example.param);
                         });
