#include "tests/native/support/recording_presenter.h"

int RecordingPresenter::Show(WindowHandle owner, const char16_t* text, const char16_t* caption,
                             std::uint32_t style) {
    shown.push_back({owner, text, caption != nullptr, caption ? caption : u"", style});
    if (answers.empty()) {
        return AnswerOk;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}
