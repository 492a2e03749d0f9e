// Entry of the Windows test executable.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/generated_book_identity.h"

int main(int argc, char** argv) {
    // A failing test must never wait on a crash or error dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // The identity of the book inside belvane.exe, as its entry point installs it.
    InstallBookIdentity(GeneratedBookIdentity());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
