/// @class pinewhistle::SoundHandle
/// A loaded sound as a small value: what Audio::Get hands out for a name, and what Audio::Play
/// takes instead of the name, so that a play looks nothing up. It follows its name: after the
/// name is loaded again it plays the newer sound. It is safe to hold after the name is unloaded
/// and after Audio::Shutdown: it then plays nothing (Play answers a null voice, without a line),
/// until a sound is loaded under the name again. The empty handle (Get of a name never loaded)
/// plays nothing and stays empty: ask Get again once it is loaded.
#pragma once

#include <memory>
#include <utility>

namespace pinewhistle {

struct SoundEntry;

class SoundHandle {
public:
    /// The empty handle.
    SoundHandle() = default;

    /// True while a sound is loaded under the handle's name.
    explicit operator bool() const;
    /// Two handles are equal when they name the same name.
    friend bool operator==(const SoundHandle&, const SoundHandle&) = default;

private:
    friend class Audio;
    explicit SoundHandle(std::shared_ptr<const SoundEntry> registered)
        : entry(std::move(registered))
    {}

    // Shared with the registry: the entry outlives a Shutdown for the handles still held.
    std::shared_ptr<const SoundEntry> entry;
};

} // namespace pinewhistle
