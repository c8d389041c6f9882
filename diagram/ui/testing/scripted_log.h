// Test support: a log that records every message and answers questions from a script.
#pragma once

#include "platform/log/log.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace dcs::dovotest {

class ScriptedLog : public Log {
public:
    void Show(const Message& message) override;
    // The next scripted answer; with none left, the question is recorded and declined (Cancel,
    // else No, else Ok).
    Answer Ask(const Message& message, Buttons buttons) override;

    // The texts of everything shown and asked, in order.
    std::vector<std::string> texts() const;

    std::deque<Answer> answers;
    // Runs while a shown message is up, as the program goes on under a message box until it is
    // closed.
    std::function<void(const Message&)> whileShown;
    std::vector<Message> shown;
    std::vector<Message> asked;
    std::vector<Buttons> askedButtons;

private:
    std::vector<std::string> m_order;
};

} // namespace dcs::dovotest
