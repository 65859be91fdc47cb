// SdlOwnDefinition: SDL's own definition of an entry point a test support file wraps. RTLD_NEXT
// finds it past the wrapper; on Windows, where the wrapper takes the import library's place in
// the executable, it is looked up in SDL3.dll by name.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

template <typename Function> Function SdlOwnDefinition(const char* name)
{
#if defined(_WIN32)
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"SDL3.dll"), name)));
#else
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
#endif
}
