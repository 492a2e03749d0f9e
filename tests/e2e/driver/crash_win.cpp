// A program that crashes at once: the harness checks with it that a crash
// under its Wine prefix ends the process (no crash dialog) and fails a test.
#include <windows.h>

#include <cstdio>

int main() {
    std::printf("crashing now\n");
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
