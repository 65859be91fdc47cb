// Test fixture: the dummy driver's software renderer with an image registry drawing for it,
// made after the renderer and gone before it.
#pragma once

#include "DummyRendererTest.h"
#include "PictureBytes.h"
#include "pinewhistle/graphics/images/ImageManager.h"

#include <optional>
#include <string>

class ImageRendererTest : public DummyRendererTest {
protected:
    void SetUp() override
    {
        DummyRendererTest::SetUp();
        images.emplace(renderer.GetSDLRenderer());
    }
    void TearDown() override
    {
        images.reset();
        DummyRendererTest::TearDown();
    }

    // Registers a patterned picture of width × height, PNG-encoded, under name.
    bool Load(const std::string& name, int width, int height, std::uint8_t seed = 1)
    {
        const std::string png = EncodedPng(width, height, PatternPixels(width, height, seed));
        return images->LoadFromMemory(name, AsBytes(png));
    }

    std::optional<pinewhistle::ImageManager> images;
};
