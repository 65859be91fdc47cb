// BrowserStorage: FS.syncfs and the line save-data.js left, through EM_JS in the browser.
#include "storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <memory>

// The line is copied into memory the caller frees (stringToNewUTF8 is one of the library
// functions every web link names).
EM_JS(char*, PinewhistleStorageProblem, (),
      { return stringToNewUTF8(Module["pinewhistleStorageProblem"] || ""); });

EM_JS(void, PinewhistlePersistStorage, (), { Module["pinewhistlePersist"](); });
#endif

namespace pinewhistle {

std::string BrowserStorage::Problem()
{
#ifdef __EMSCRIPTEN__
    const std::unique_ptr<char, decltype(&std::free)> problem(PinewhistleStorageProblem(),
                                                              std::free);
    return problem.get();
#else
    return {};
#endif
}

void BrowserStorage::Persist()
{
#ifdef __EMSCRIPTEN__
    PinewhistlePersistStorage();
#endif
}

} // namespace pinewhistle
