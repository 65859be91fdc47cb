// The gains a pan gives the left and right channels: a balance, so that the centre leaves both
// as they are and each side lowers only the other.
#pragma once

namespace pinewhistle {

struct PanGains {
    float left = 1.0f;
    float right = 1.0f;

    // pan in -1..1: -1 silences the right channel, 1 the left.
    static constexpr PanGains For(float pan)
    {
        return {pan > 0.0f ? 1.0f - pan : 1.0f, pan < 0.0f ? 1.0f + pan : 1.0f};
    }
    constexpr bool IsUnity() const { return left == 1.0f && right == 1.0f; }
};

} // namespace pinewhistle
