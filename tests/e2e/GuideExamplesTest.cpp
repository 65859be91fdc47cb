// Every guide's example, as the guides show it: started under X, it draws its window, keeps
// drawing, writes nothing to standard error and ends with status 0 when the window is closed.
#include "RunningProgramTest.h"
#include "TempDirectory.h"

#include <string>

namespace {

// A data folder of the test's own: the save-data guide writes its file there, not into the
// user's.
struct DataHome {
    TempDirectory folder;
};

TestedProgram GuideWithDataHome(const std::string& name, const TempDirectory& dataHome)
{
    TestedProgram guide = ProgramUnderX::Guide(name);
    guide.environment["XDG_DATA_HOME"] = dataHome.Path().string();
    return guide;
}

} // namespace

class GuideExampleTest : private DataHome,
                         public RunningProgramTest,
                         public ::testing::WithParamInterface<std::string> {
protected:
    GuideExampleTest() : RunningProgramTest(GuideWithDataHome(GetParam(), folder)) {}
};

TEST_P(GuideExampleTest, DrawsAndEndsWithStatus0OnACloseRequest)
{
    ASSERT_TRUE(RedrawnFor(3));
    EXPECT_TRUE(ClosesWithStatus0());
    EXPECT_EQ(session.Program().Err(), "");
}

INSTANTIATE_TEST_SUITE_P(Guides, GuideExampleTest, ::testing::ValuesIn(ProgramUnderX::GuideNames()),
                         [](const ::testing::TestParamInfo<std::string>& guide) {
                             return guide.param;
                         });
