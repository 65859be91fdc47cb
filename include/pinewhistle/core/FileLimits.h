/// @file
/// The largest file of each kind the engine reads, in one place. A file of its kind's limit or
/// larger is refused before a byte of it is read (the same limit holds for bytes handed to a
/// LoadFromMemory), so that a wrong path or a hostile file costs neither the time nor the memory
/// to read it. The registries name them too: FontManager's fonts, ImageManager::kMaxFileBytes,
/// Audio::kMaxFileBytes, Replay's files, FrameImage::kMaxFileBytes, SoundCapture::kMaxFileBytes
/// and SaveData::kDefaultLimit are these.
#pragma once

#include <cstdint>

namespace pinewhistle {

/// The size, in bytes, from which a file of each kind is refused unread.
struct FileLimits {
    /// Fonts: 1 GiB, below which every sum of offsets stb_truetype makes in int fits; no font
    /// comes near it.
    static constexpr std::uintmax_t kFont = std::uintmax_t{1} << 30;
    /// Pictures: 256 MiB.
    static constexpr std::uintmax_t kPicture = std::uintmax_t{256} << 20;
    /// Sounds and music: 256 MiB.
    static constexpr std::uintmax_t kSound = std::uintmax_t{256} << 20;
    /// The testing kit's replays: 64 MiB, far more than a play-through of a game.
    static constexpr std::uintmax_t kReplay = std::uintmax_t{64} << 20;
    /// The testing kit's PNG files (goldens): 64 MiB.
    static constexpr std::uintmax_t kFramePng = std::uintmax_t{64} << 20;
    /// The testing kit's sound captures: 256 MiB, about 11 minutes at 48 kHz stereo.
    static constexpr std::uintmax_t kSoundCapture = std::uintmax_t{256} << 20;
    /// Save data, read or written, unless SaveData::SetLimit says otherwise: 16 MiB.
    static constexpr std::uintmax_t kSaveData = std::uintmax_t{16} << 20;
};

} // namespace pinewhistle
