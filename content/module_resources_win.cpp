/*
 * Looks up a numbered resource in a module and returns a pointer into it, without copying.
 */
#include "content/module_resources_win.h"

ResourceBytes ModuleResourceSource::FindData(std::uint16_t id) const {
    HRSRC info = FindResourceW(module_, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (info == nullptr) {
        return {};
    }
    const DWORD size = SizeofResource(module_, info);
    // An existing but empty resource counts as Unloadable, which LoadArticleQuietly reports as
    // ErrorUnloadable rather than ErrorNoResource.
    if (size == 0) {
        return {ResourceBytes::Status::Unloadable, nullptr, 0};
    }
    // Resources stay mapped for the life of the module; nothing is released.
    HGLOBAL loaded = LoadResource(module_, info);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return {ResourceBytes::Status::Unloadable, nullptr, 0};
    }
    return {ResourceBytes::Status::Found, static_cast<const std::uint8_t*>(data), size};
}
