#include "output/print_devmode.h"

namespace {

std::uint16_t Read16(const std::uint8_t* bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

bool NameIsTerminated(const std::uint8_t* bytes) {
    for (std::size_t unit = 0; unit < DevModeNameUnits; ++unit) {
        if (Read16(bytes, 2 * unit) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsPlausibleDevMode(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size < DevModeFieldsEnd) {
        return false;
    }
    const std::size_t declared = Read16(bytes, DevModeSizeOffset);
    const std::size_t extra = Read16(bytes, DevModeDriverExtraOffset);
    if (declared < DevModeFieldsEnd || declared > DevModeFullSize) {
        return false;
    }
    return size >= declared + extra && NameIsTerminated(bytes);
}
