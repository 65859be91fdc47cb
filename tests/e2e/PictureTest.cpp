// What the program draws, read back from the X server: white text on black, the figure in the
// top-left corner and the caption below it.
#include "RunningProgramTest.h"

namespace {

struct PixelCensus {
    int outsideTheText = 0; // lit pixels where only black belongs
    int coloured = 0;       // lit pixels whose channels differ: white text blends to greys only
    int whiteInOverlay = 0;
    int whiteInCaption = 0;
};

PixelCensus Count(const Image& picture)
{
    PixelCensus census;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb pixel = picture.At(x, y);
            if (pixel == kBlack) {
                continue;
            }
            const bool inOverlay = ProgramUnderX::kOverlayArea.Contains(x, y);
            const bool inCaption = ProgramUnderX::kCaptionArea.Contains(x, y);
            census.outsideTheText += inOverlay || inCaption ? 0 : 1;
            census.coloured += pixel.r == pixel.g && pixel.g == pixel.b ? 0 : 1;
            census.whiteInOverlay += inOverlay && pixel == kWhite ? 1 : 0;
            census.whiteInCaption += inCaption && pixel == kWhite ? 1 : 0;
        }
    }
    return census;
}

} // namespace

using PictureTest = RunningProgramTest;

TEST_F(PictureTest, IsBlackButForTheWhiteFigureTopLeftAndTheCaptionBelowIt)
{
    ASSERT_TRUE(Redrawn());
    const Image picture = session.X().Capture(window);
    ASSERT_EQ(picture.Width(), 800);
    ASSERT_EQ(picture.Height(), 600);

    const PixelCensus census = Count(picture);
    EXPECT_EQ(census.outsideTheText, 0);
    EXPECT_EQ(census.coloured, 0);
    EXPECT_GT(census.whiteInOverlay, 0) << "fully covered pixels of the figure are pure white";
    EXPECT_GT(census.whiteInCaption, 0) << "fully covered pixels of the caption are pure white";

    // Both texts start at the left edge and near the top of their textures: glyphs keep only
    // their side bearing and the space above their ascent from the corner.
    const Area figure = session.X().Capture(window, ProgramUnderX::kOverlayArea).LitBounds();
    const Area caption = session.X().Capture(window, ProgramUnderX::kCaptionArea).LitBounds();
    EXPECT_LE(figure.x, 3);
    EXPECT_LE(figure.y, 6);
    EXPECT_LE(caption.x, 3);
    EXPECT_LE(caption.y, 3);
}
