// AssetReload: the registries' file tables followed, their files polled a few a frame, and a
// changed file handed back to its registry's Load.
#include "reload/AssetReload.h"

#include "pinewhistle/audio/Audio.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/text/FontManager.h"

namespace pinewhistle {

void AssetReload::Poll(ImageManager& images, FontManager& fonts)
{
    FollowRegistries(images, fonts);
    changed.clear();
    watch.Poll(kFilesPerFrame, changed);
    for (const std::size_t index : changed) {
        Reload(sources[index], paths[index], images, fonts);
    }
}

// Taken anew only when a table moved: the frame's path does no work for a thousand files
// unless something was loaded or unloaded.
void AssetReload::FollowRegistries(const ImageManager& images, const FontManager& fonts)
{
    const LoadedFiles& imageFiles = images.GetLoadedFiles();
    const LoadedFiles& fontFiles = fonts.GetLoadedFiles();
    const LoadedFiles& soundFiles = Audio::GetLoadedFiles();
    if (imageFiles.GetChange() == imagesChange && fontFiles.GetChange() == fontsChange &&
        soundFiles.GetChange() == soundsChange) {
        return;
    }
    imagesChange = imageFiles.GetChange();
    fontsChange = fontFiles.GetChange();
    soundsChange = soundFiles.GetChange();
    sources.clear();
    paths.clear();
    for (const auto& [kind, files] :
         {std::pair{Kind::Image, &imageFiles}, std::pair{Kind::Font, &fontFiles},
          std::pair{Kind::Sound, &soundFiles}}) {
        for (const auto& [name, path] : files->GetPaths()) {
            sources.push_back({kind, name});
            paths.push_back(path);
        }
    }
    watch.Watch(paths);
}

// The registry's own Load: on refusal it has written its line, and the name keeps its asset.
void AssetReload::Reload(const Source& source, const std::string& path, ImageManager& images,
                         FontManager& fonts)
{
    switch (source.kind) {
    case Kind::Image:
        (void)images.Load(source.name, path);
        break;
    case Kind::Font:
        (void)fonts.Load(source.name, path);
        break;
    case Kind::Sound:
        (void)Audio::Load(source.name, path);
        break;
    }
}

} // namespace pinewhistle
