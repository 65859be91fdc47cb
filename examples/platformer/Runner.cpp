// Runner: gravity, a run speed reached at once, a jump of fixed height; MoveAndSlide keeps it
// out of the ground and says when it stands, bumps its head or meets a wall.
#include "Runner.h"

namespace pw = pinewhistle;

namespace {

constexpr float kRunSpeed = 110.0f;
constexpr float kGravity = 900.0f;
// At steps of 0.01 seconds the rise is about 59 pixels, gravity taking 9 from the speed each step.
constexpr float kJumpSpeed = 330.0f;
constexpr float kFastestFall = 420.0f;
constexpr float kLateJump = 0.08f;

} // namespace

Runner::Runner(SDL_FPoint feet) : box{}
{
    PlaceAt(feet);
}

// Counts as airborne for longer than kLateJump, so no jump is possible before it has landed. The
// old hits stay in lastMove, but StandsOn answers false while onFloor is false.
void Runner::PlaceAt(SDL_FPoint feet)
{
    box = {feet.x - kWidth / 2.0f, feet.y - kHeight, kWidth, kHeight};
    velocity = {0.0f, 0.0f};
    onFloor = false;
    sinceFloor = 1.0f;
}

bool Runner::Step(const pw::CollisionMap& level, float run, bool jump, float dt)
{
    sinceFloor = onFloor ? 0.0f : sinceFloor + dt;
    velocity.x = run * kRunSpeed;
    if (jump && sinceFloor <= kLateJump) {
        velocity.y = -kJumpSpeed;
        // Put past the limit so that a second press in the air cannot jump again within the 0.08
        // seconds.
        sinceFloor = kLateJump + 1.0f;
    }
    // Applied on the floor too: the small downward move keeps meeting the ground, which is how
    // standing is noticed.
    velocity.y = velocity.y + kGravity * dt;
    if (velocity.y > kFastestFall) {
        velocity.y = kFastestFall;
    }
    lastMove = level.MoveAndSlide(box, {velocity.x * dt, velocity.y * dt});
    box.x = lastMove.position.x;
    box.y = lastMove.position.y;
    const bool wasOnFloor = onFloor;
    // A rising runner is not standing, even if the sweep touched the floor it jumps from.
    onFloor = lastMove.OnFloor() && velocity.y >= 0.0f;
    if (onFloor || (lastMove.OnCeiling() && velocity.y < 0.0f)) {
        velocity.y = 0.0f;
    }
    return onFloor && !wasOnFloor;
}

void Runner::Carry(const pw::CollisionMap& level, SDL_FPoint motion)
{
    // The result stays local, so lastMove still holds the hits of the last Step.
    const pw::MoveResult moved = level.MoveAndSlide(box, motion);
    box.x = moved.position.x;
    box.y = moved.position.y;
}

bool Runner::StandsOn(std::size_t shape) const
{
    for (std::size_t i = 0; i < lastMove.hitCount; ++i) {
        const pw::SweepHit& hit = lastMove.hits[i];
        if (hit.normal.y < -0.5f && hit.what.kind == pw::CollisionHit::Kind::StaticShape &&
            hit.what.shape == shape) {
            return onFloor;
        }
    }
    return false;
}
