// What the input queries answer for one key or button: held, pressed and released, compared as
// one value and printed in a failure, so that a table of cases states each row's three answers.
#pragma once

#include <ostream>

struct EdgeFlags {
    bool held;
    bool pressed;
    bool released;
    bool operator==(const EdgeFlags&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const EdgeFlags& f)
{
    return os << "{held " << f.held << ", pressed " << f.pressed << ", released " << f.released
              << "}";
}
