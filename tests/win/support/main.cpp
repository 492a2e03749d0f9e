// Entry of the Windows test executable.
#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv) {
    // A failing test must never wait on a crash or error dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
