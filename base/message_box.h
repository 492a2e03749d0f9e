// The seam through which the core shows the fixed-text message boxes that a
// user must see. The Win32 side installs a presenter that calls MessageBoxW;
// tests install one that records what would have been shown.
#pragma once

#include <cstdint>

#include "base/app_state.h"

// Button and icon styles, with the values of the Win32 MB_ constants.
inline constexpr std::uint32_t MessageOk = 0x0;
inline constexpr std::uint32_t MessageOkCancel = 0x1;
inline constexpr std::uint32_t MessageYesNoCancel = 0x3;
inline constexpr std::uint32_t MessageYesNo = 0x4;
inline constexpr std::uint32_t MessageIconError = 0x10;
inline constexpr std::uint32_t MessageIconWarning = 0x30;

// Answers, with the values of the Win32 ID constants.
inline constexpr int AnswerOk = 1;
inline constexpr int AnswerCancel = 2;
inline constexpr int AnswerYes = 6;
inline constexpr int AnswerNo = 7;

class MessagePresenter {
  public:
    virtual ~MessagePresenter() = default;
    // caption null: the system's default caption. Returns the answer.
    virtual int Show(WindowHandle owner, const char16_t* text, const char16_t* caption,
                     std::uint32_t style) = 0;
};

// Installs the presenter used by ShowMessage; returns the previous one.
MessagePresenter* SetMessagePresenter(MessagePresenter* presenter);

// Shows a message through the installed presenter; without one nothing is
// shown and the answer is AnswerCancel.
int ShowMessage(WindowHandle owner, const char16_t* text, const char16_t* caption,
                std::uint32_t style);
