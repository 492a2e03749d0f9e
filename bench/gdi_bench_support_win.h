// What the GDI benchmarks share: a wall clock, repeated timing, and the
// book's module (belvane.exe, or another reader, next to the benchmark, or
// the exe named as its first argument) opened as data.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

inline constexpr double MinimumSeconds = 1.0;

inline double Now() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Microseconds per call of `work`, repeated for at least MinimumSeconds
// after one call that warms the font cache and the converter.
template <typename Work>
double MicrosecondsPerCall(Work work) {
    work();
    long calls = 0;
    const double start = Now();
    double elapsed = 0;
    do {
        work();
        ++calls;
        elapsed = Now() - start;
    } while (elapsed < MinimumSeconds);
    return elapsed * 1e6 / static_cast<double>(calls);
}

// The book's module, or null after saying why on stderr.
inline HMODULE OpenBookModule(int argc, char** argv, const wchar_t* reader = L"belvane.exe") {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring book(path);
    book = book.substr(0, book.find_last_of(L"\\/")) + L"\\" + reader;
    if (argc > 1) {
        book.assign(argv[1], argv[1] + std::strlen(argv[1]));
    }
    HMODULE module = LoadLibraryExW(book.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot open the book in %ls\n", book.c_str());
    }
    return module;
}
