// Glyph atlas benchmarks beside the text benchmarks: releasing pages with thousands held, and a
// text mostly outside the window.
#pragma once

#include "DummyFrame.h"

// Registers the atlas benchmarks on the frame's text renderer; false after a line on stderr.
[[nodiscard]] bool RegisterAtlasBenchmarks(DummyFrame& frame);
