#include "base/message_box.h"

namespace {
MessagePresenter* installedPresenter = nullptr;
}

MessagePresenter* SetMessagePresenter(MessagePresenter* presenter) {
    MessagePresenter* previous = installedPresenter;
    installedPresenter = presenter;
    return previous;
}

int ShowMessage(WindowHandle owner, const char16_t* text, const char16_t* caption,
                std::uint32_t style) {
    if (installedPresenter == nullptr) {
        return AnswerCancel;
    }
    return installedPresenter->Show(owner, text, caption, style);
}
