// Arbitrary bytes as a stored "DevMode": the check never reads past the
// data, and whatever it accepts can be read as the dialog reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "output/print_devmode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!IsPlausibleDevMode(data, size)) {
        return 0;
    }
    const std::size_t declared = data[DevModeSizeOffset] | data[DevModeSizeOffset + 1] << 8;
    const std::size_t extra = data[DevModeDriverExtraOffset] | data[DevModeDriverExtraOffset + 1]
                                                                   << 8;
    if (declared < DevModeFieldsEnd || declared > DevModeFullSize || declared + extra > size) {
        std::abort();
    }
    // The device name as the dialog reads it: up to its terminating unit.
    std::size_t units = 0;
    while (data[2 * units] != 0 || data[2 * units + 1] != 0) {
        if (++units == DevModeNameUnits) {
            std::abort();
        }
    }
    // Touch every byte the dialog may copy.
    volatile std::uint8_t sum = 0;
    for (std::size_t i = 0; i < declared + extra; ++i) {
        sum = static_cast<std::uint8_t>(sum + data[i]);
    }
    return 0;
}
