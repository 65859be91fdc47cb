// TileMapManager: map files read and checked with their tilesets, their tiles registered as
// pictures under names of this load; every refusal one line in SDL's log, the registry as it was.
#include "pinewhistle/tiles/TileMapManager.h"

#include "diagnostics/Refusal.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/tiles/MapLimits.h"
#include "platform/AssetPaths.h"
#include "platform/RegularFile.h"
#include "tiles/MapReader.h"
#include "tiles/TilePictures.h"

namespace pinewhistle {

namespace {

// Opens every refusal this manager logs, and names the kind of thing missing when Get reports an
// unknown name.
constexpr const char* kKind = "Tile map";

// External tilesets are opened through the engine's asset paths, within the file size limit.
bool ReadMapFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& reason)
{
    // MapReader gets this function as its way to open files. It resolves the path itself, so
    // callers hand it the path as the map names it, not a resolved one.
    return ReadRegularFile(AssetPaths::Resolve(path), MapLimits::kMaxFileBytes, bytes, reason);
}

} // namespace

TileMapManager::TileMapManager(ImageManager& pictures) : images(pictures) {}

// Unloading goes through images, so the ImageManager given to the constructor must outlive this
// manager.
TileMapManager::~TileMapManager()
{
    for (const auto& [name, entry] : maps) {
        UnloadPictures(entry);
    }
}

bool TileMapManager::Load(const std::string& name, const std::string& path)
{
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!ReadMapFile(path, bytes, reason)) {
        LogRefusal(kKind, name, AssetPaths::Resolve(path), reason);
        return false;
    }
    return Register(name, path, bytes);
}

bool TileMapManager::LoadFromMemory(const std::string& name, std::span<const unsigned char> bytes)
{
    // A size equal to the limit is refused too, which is why the reason says "or larger".
    if (bytes.size() >= MapLimits::kMaxFileBytes) {
        LogRefusal(kKind, name, kMemorySource,
                   std::to_string(MapLimits::kMaxFileBytes >> 20) + " MiB or larger");
        return false;
    }
    return Register(name, kMemorySource, bytes);
}

// Read, checked and given its pictures before anything of an earlier map of the name changes.
bool TileMapManager::Register(const std::string& name, const std::string& source,
                              std::span<const unsigned char> bytes)
{
    // kMemorySource is a label and not a path, so it is shown as it is; a real path is shown
    // resolved, as Load shows it.
    const std::string shownSource = source == kMemorySource ? source : AssetPaths::Resolve(source);
    Entry entry{std::make_shared<TileMap>(), {}};
    MapReader reader(ReadMapFile);
    std::string reason;
    if (!reader.ReadMap(bytes, source, *entry.map, reason)) {
        LogRefusal(kKind, name, shownSource, reason);
        return false;
    }
    // The counter gives each load its own names: "cave" as the third load gets the prefix
    // "cave#3#", so tile 5 becomes "cave#3#5". The new pictures can then stand beside those of the
    // earlier "cave" until the swap below.
    const std::string prefix = name + "#" + std::to_string(++loads) + "#";
    if (!TilePictures::Register(images, *entry.map, prefix, entry.pictures, reason)) {
        // A failure part way leaves some tiles registered; their names are already in
        // entry.pictures, so they can be taken out again.
        UnloadPictures(entry);
        LogRefusal(kKind, name, shownSource, reason);
        return false;
    }
    const auto earlier = maps.find(name);
    if (earlier != maps.end()) {
        // The old names must be used before the assignment, which replaces the list that holds
        // them.
        UnloadPictures(earlier->second);
        earlier->second = std::move(entry);
    } else {
        maps.emplace(name, std::move(entry));
    }
    return true;
}

// The caller shares ownership: the map's data stays alive after Unload or a reload under the same
// name, but its pictures leave the registry at that point.
std::shared_ptr<const TileMap> TileMapManager::Get(const std::string& name) const
{
    const auto entry = maps.find(name);
    if (entry == maps.end()) {
        ReportMissingOnce(kKind, name, reportedMissing);
        return nullptr;
    }
    return entry->second.map;
}

bool TileMapManager::Unload(const std::string& name)
{
    const auto entry = maps.find(name);
    if (entry == maps.end()) {
        return false;
    }
    // The pictures go first, since erasing the entry also destroys the list of their names.
    UnloadPictures(entry->second);
    maps.erase(entry);
    return true;
}

bool TileMapManager::SetFilter(const std::string& name, ImageFilter filter)
{
    const auto entry = maps.find(name);
    if (entry == maps.end()) {
        SDL_Log("Tile map filter not set: no map named %s", name.c_str());
        return false;
    }
    bool all = true;
    for (const std::string& picture : entry->second.pictures) {
        // The call stands left of && so that one picture's failure does not keep the rest from
        // getting the filter. A map without pictures gives true.
        all = images.SetFilter(picture, filter) && all;
    }
    return all;
}

void TileMapManager::UnloadPictures(const Entry& entry)
{
    for (const std::string& picture : entry.pictures) {
        images.Unload(picture);
    }
}

} // namespace pinewhistle
