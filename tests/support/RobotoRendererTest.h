// Test fixture: the dummy-driver renderer, a font registry holding Roboto Bold as "Roboto", a
// text renderer on both, and SDL's log captured.
#pragma once

#include "DummyRendererTest.h"
#include "SdlLogCapture.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextRenderer.h"

#include <string>

class RobotoRendererTest : public DummyRendererTest {
protected:
    void SetUp() override;

    // Registers the font file under name, its working-directory line swallowed.
    void Register(const std::string& name, const std::string& path);

    // Rasterises the text as a texture only to learn its size; the texture is destroyed.
    void MeasureText(const std::string& text, int size, int& w, int& h);

    pinewhistle::FontManager fonts;
    pinewhistle::TextRenderer textRenderer{nullptr, nullptr};
    SdlLogCapture log;
};
