// The stored "DevMode" value is outside data: before it is offered to the
// page set-up dialog it must look like a DEVMODEW that the dialog can read
// without going past its end.
#pragma once

#include <cstddef>
#include <cstdint>

// The DEVMODEW fields that the check reads (the Win32 side asserts these
// against the real structure).
inline constexpr std::size_t DevModeNameUnits = 32;          // dmDeviceName
inline constexpr std::size_t DevModeSizeOffset = 68;         // dmSize, 16 bits
inline constexpr std::size_t DevModeDriverExtraOffset = 70;  // dmDriverExtra, 16 bits
inline constexpr std::size_t DevModeFieldsOffset = 72;       // dmFields, 32 bits
inline constexpr std::size_t DevModeFieldsEnd = DevModeFieldsOffset + 4;
inline constexpr std::size_t DevModeFullSize = 220;  // sizeof(DEVMODEW)

// True when `bytes` holds at least dmSize + dmDriverExtra bytes, dmSize
// reaches past dmFields and is no larger than a DEVMODEW, and dmDeviceName
// ends with a zero unit within its 32 units.
bool IsPlausibleDevMode(const std::uint8_t* bytes, std::size_t size);
