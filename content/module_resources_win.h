// ResourceSource over a module's RT_RCDATA resources.
#pragma once

#include <windows.h>

#include "content/resource_source.h"

// Keeps the handle without owning it: the module must stay loaded while returned bytes are in use.
class ModuleResourceSource : public ResourceSource {
  public:
    explicit ModuleResourceSource(HMODULE module) : module_(module) {}
    ResourceBytes FindData(std::uint16_t id) const override;

  private:
    HMODULE module_;
};
