// What the tests of belvane.exe's own resources share: where the exe is, and
// a reader of dialog templates (DIALOG and DIALOGEX as the resource compiler
// lays them out).
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

// belvane.exe in the test executable's folder.
inline std::wstring ReaderExePath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + L"belvane.exe";
}

// Walks a template: little-endian words, strings and ordinals.
class TemplateReader {
  public:
    explicit TemplateReader(const BYTE* data) : at_(data), start_(data) {}
    WORD Word() {
        WORD value;
        std::memcpy(&value, at_, 2);
        at_ += 2;
        return value;
    }
    DWORD Dword() {
        const DWORD low = Word();  // two statements: the low word comes first
        return low | (static_cast<DWORD>(Word()) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    // A string, or an ordinal shown as "#N".
    std::wstring Text() {
        std::wstring text;
        if (WORD first = Word(); first == 0xFFFF) {
            return L"#" + std::to_wstring(Word());
        } else {
            for (WORD unit = first; unit != 0; unit = Word()) {
                text.push_back(static_cast<wchar_t>(unit));
            }
        }
        return text;
    }
    void AlignDword() {
        while ((at_ - start_) % 4 != 0) {
            ++at_;
        }
    }
    void Skip(std::size_t bytes) { at_ += bytes; }

  private:
    const BYTE* at_;
    const BYTE* start_;
};
