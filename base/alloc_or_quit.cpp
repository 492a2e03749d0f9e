#include "base/alloc_or_quit.h"

#include <cstdlib>

#include "base/message_box.h"

namespace {
ShutdownHandler installedShutdown = nullptr;
}

ShutdownHandler SetShutdownHandler(ShutdownHandler handler) {
    ShutdownHandler previous = installedShutdown;
    installedShutdown = handler;
    return previous;
}

void* AllocOrQuit(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);  // malloc(0) may give null
    if (block != nullptr) {
        return block;
    }
    ShowMessage(nullptr, u"There is not enough memory, aborting", u"Error", MessageIconError);
    if (installedShutdown != nullptr) {
        installedShutdown();
    }
    return nullptr;
}
