// Where the book's data resources come from: the module's own RT_RCDATA on
// Windows, bytes in memory in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

struct ResourceBytes {
    enum class Status { Found, NotFound, Unloadable };
    Status status = Status::NotFound;
    const std::uint8_t* data = nullptr;  // stays valid for the life of the source
    std::size_t size = 0;
};

class ResourceSource {
  public:
    virtual ~ResourceSource() = default;
    virtual ResourceBytes FindData(std::uint16_t id) const = 0;
};

// The source LoadArticle reads from; returns the previous one.
ResourceSource* SetResourceSource(ResourceSource* source);
ResourceSource* CurrentResourceSource();

class MemoryResourceSource : public ResourceSource {
  public:
    void Put(std::uint16_t id, std::vector<std::uint8_t> bytes) {
        resources_[id] = std::move(bytes);
    }
    ResourceBytes FindData(std::uint16_t id) const override;

  private:
    std::map<std::uint16_t, std::vector<std::uint8_t>> resources_;
};
