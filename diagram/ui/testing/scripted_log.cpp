// The scripted log.
#include "diagram/ui/testing/scripted_log.h"

namespace dcs::dovotest {

Answer ScriptedLog::Ask(const Message& message, Buttons buttons)
{
    asked.push_back(message);
    askedButtons.push_back(buttons);
    m_order.push_back(message.text);
    // A scripted answer is returned as it stands, without a check that `buttons` offers it.
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    if (offers(buttons, Answer::Cancel))
        return Answer::Cancel;
    return offers(buttons, Answer::No) ? Answer::No : Answer::Ok;
}

void ScriptedLog::Show(const Message& message)
{
    shown.push_back(message);
    m_order.push_back(message.text);
    // Runs after the recording, so the callback finds its message already in `shown`, and whatever
    // it raises itself comes later in texts().
    if (whileShown)
        whileShown(message);
}

std::vector<std::string> ScriptedLog::texts() const { return m_order; }

} // namespace dcs::dovotest
