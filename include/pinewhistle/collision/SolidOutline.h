/// @file
/// The outlines of a grid's solid cells: every solid region traced once round its edge into a
/// closed loop of corners, with the corners in a straight run left out. What physics grounds a
/// tile map on (one chain per region, PhysicsWorld::AddSolidGrid), instead of a body or a box
/// per tile whose seams would catch what slides over them.
#pragma once

#include "pinewhistle/collision/SolidGrid.h"

#include <SDL3/SDL_rect.h>

#include <vector>

namespace pinewhistle {

/// The loops round the solid cells, in world pixels (from the grid's Origin()). Each goes round
/// with the solid on the right of the way it runs on screen (clockwise round a region,
/// counter-clockwise round a hole in one), so that the right-hand normal of each side, (dy, -dx),
/// points out of the solid. Regions that touch only at a corner are traced apart. Rows are scanned
/// top to bottom, so the same grid gives the same loops.
std::vector<std::vector<SDL_FPoint>> OutlineSolidCells(const SolidGrid& grid);

} // namespace pinewhistle
