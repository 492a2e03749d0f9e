// A MessagePresenter that records every message and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/message_box.h"

struct ShownMessage {
    WindowHandle owner;
    std::u16string text;
    bool hasCaption;
    std::u16string caption;
    std::uint32_t style;
};

class RecordingPresenter : public MessagePresenter {
  public:
    RecordingPresenter() { previous_ = SetMessagePresenter(this); }
    ~RecordingPresenter() override { SetMessagePresenter(previous_); }

    int Show(WindowHandle owner, const char16_t* text, const char16_t* caption,
             std::uint32_t style) override;

    std::vector<ShownMessage> shown;
    std::deque<int> answers;  // given in turn; AnswerOk when empty

  private:
    MessagePresenter* previous_;
};
