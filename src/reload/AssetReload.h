// The engine's asset reload: the files the picture, font and sound registries loaded their names
// from are watched (FileWatch), and a file that has changed and held still is loaded again under
// its name through the registry's own Load, on the frame's thread. Handles follow their name, so
// everything drawn or played through them takes the new asset; a file that no longer loads is
// refused by the registry with its one line, and the old asset stays until the file changes
// again. A file is watched from the first frame after its load: a change made before that frame
// is not seen.
#pragma once

#include "platform/FileWatch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pinewhistle {

class FontManager;
class ImageManager;

class AssetReload {
public:
    // Files looked at per frame: a look costs about a microsecond, so a frame spends well under
    // a tenth of a millisecond, and a thousand files are gone round in 16 frames.
    static constexpr std::size_t kFilesPerFrame = 64;

    // One frame's share: the registries' files taken anew where they changed, kFilesPerFrame of
    // them looked at, and each changed one loaded again.
    void Poll(ImageManager& images, FontManager& fonts);

private:
    enum class Kind { Image, Font, Sound };
    struct Source {
        Kind kind;
        std::string name;
    };

    void FollowRegistries(const ImageManager& images, const FontManager& fonts);
    void Reload(const Source& source, const std::string& path, ImageManager& images,
                FontManager& fonts);

    FileWatch watch;
    // The name behind each watched path, in FileWatch's order.
    std::vector<Source> sources;
    std::vector<std::string> paths;
    // The registries' LoadedFiles::GetChange as last followed.
    std::uint64_t imagesChange = 0;
    std::uint64_t fontsChange = 0;
    std::uint64_t soundsChange = 0;
    std::vector<std::size_t> changed;
};

} // namespace pinewhistle
