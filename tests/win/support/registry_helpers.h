// Direct advapi32 access for the registry tests: clearing the reader's key,
// seeding values of any type and size, and reading back exactly what is
// stored.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct RawValue {
    bool found = false;
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> data;
};

// Deletes the settings key with all its values.
void ClearSettingsKey();
void SeedValue(const wchar_t* keyPath, const wchar_t* name, DWORD type,
               const std::vector<std::uint8_t>& data);
RawValue ReadRawValue(const wchar_t* keyPath, const wchar_t* name);
bool KeyExists(const wchar_t* keyPath);

std::vector<std::uint8_t> Utf16Data(const std::wstring& text);  // with its terminator
std::vector<std::uint8_t> DwordData(std::uint32_t value);

inline constexpr wchar_t SettingsKey[] = L"Software\\Quorvale\\Belvane - 1-10";
inline constexpr wchar_t PublisherKey[] = L"Software\\Quorvale";
