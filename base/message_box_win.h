// MessagePresenter on MessageBoxW.
#pragma once

#include "base/message_box.h"

class Win32MessagePresenter : public MessagePresenter {
  public:
    int Show(WindowHandle owner, const char16_t* text, const char16_t* caption,
             std::uint32_t style) override;
};
