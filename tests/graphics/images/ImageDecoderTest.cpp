// The decoder's limits, decided from a picture's header before anything is decoded: a side
// longer than the renderer's largest texture, or more decoded bytes than allowed.
#include "graphics/images/ImageDecoder.h"

#include "PictureBytes.h"

#include <gtest/gtest.h>

using namespace pinewhistle;

TEST(ImageDecoder, RefusesFromTheHeaderWhatPassesTheLimits)
{
    struct Case {
        const char* what;
        int width;
        int height;
        const char* reason; // empty: decoded
    };
    const ImageDecoder::Limits limits{64, 64 * 32 * 4};
    const Case cases[] = {
        {"within both", 64, 32, ""},
        {"one column too wide", 65, 1, "longer than the renderer's largest texture side of 64"},
        {"one row too tall", 1, 65, "longer than the renderer's largest texture side of 64"},
        {"one row more than the bytes allow", 64, 33, "more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string png = EncodedPng(c.width, c.height, PatternPixels(c.width, c.height, 1));
        // The image data made garbage, the chunks kept whole: only a decoder that reads no
        // further than the header can give the size as the reason.
        const std::string header = WithGarbledImageData(png);
        DecodedImage decoded;
        std::string reason;
        const bool whole = ImageDecoder::Decode(reinterpret_cast<const std::uint8_t*>(png.data()),
                                                png.size(), limits, decoded, reason);
        EXPECT_EQ(whole, std::string(c.reason).empty()) << reason;
        if (!whole) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
            EXPECT_EQ(decoded.pixels, nullptr) << "nothing decoded";
            std::string headerReason;
            EXPECT_FALSE(ImageDecoder::Decode(reinterpret_cast<const std::uint8_t*>(header.data()),
                                              header.size(), limits, decoded, headerReason));
            EXPECT_EQ(headerReason, reason);
        } else {
            EXPECT_EQ(decoded.width, c.width);
            EXPECT_EQ(decoded.height, c.height);
        }
    }
}
