#include "content/resource_source.h"

namespace {
ResourceSource* installedSource = nullptr;
}

ResourceSource* SetResourceSource(ResourceSource* source) {
    ResourceSource* previous = installedSource;
    installedSource = source;
    return previous;
}

ResourceSource* CurrentResourceSource() {
    return installedSource;
}

ResourceBytes MemoryResourceSource::FindData(std::uint16_t id) const {
    const auto found = resources_.find(id);
    if (found == resources_.end()) {
        return {};
    }
    // A zero-size resource is reported as found; LoadArticle rejects its size.
    return {ResourceBytes::Status::Found, found->second.data(), found->second.size()};
}
