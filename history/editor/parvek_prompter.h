// The questions and messages of the history configuration editor: the core describes each box
// (text, caption, icon, buttons, default button, whether it beeps first) and the window answers it
// with a message box; tests answer it from a script.
#pragma once

#include "platform/log/log.h"

#include <optional>

namespace dcs::history {

// The captions of the editor's refusals.
inline constexpr const char* kCaptionNote = "注意";
inline constexpr const char* kCaptionError = "错误";

struct Prompt {
    Message message;                      // text, caption and icon
    Buttons buttons = Buttons::Ok;
    std::optional<Answer> defaultButton;  // none: the box's own default
    bool beep = false;                    // a beep before the box
    friend bool operator==(const Prompt&, const Prompt&) = default;
};

class ParvekPrompter {
public:
    virtual ~ParvekPrompter() = default;
    // Shows the box and returns the button pressed (Ok for a plain message).
    virtual Answer Ask(const Prompt& prompt) = 0;

    // A message with only "确定".
    void Tell(std::string text, std::string caption, MessageKind icon, bool beep = false)
    {
        Ask(Prompt{Message{std::move(text), std::move(caption), icon}, Buttons::Ok, std::nullopt, beep});
    }
};

} // namespace dcs::history
