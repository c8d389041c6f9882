// The log interface's questions without dialogs, and the log on a stream.
#include "platform/log/log.h"

#include <iostream>

namespace dcs {

bool offers(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    }
    // Reached only by a value outside the enumeration, which offers nothing.
    return false;
}

Answer Log::defaultAnswer(Buttons buttons) const
{
    // Read once, so that the value checked is the value returned even if another thread sets a new
    // default meanwhile. -1 means none is set; a default of Yes does not fit OkCancel, which then
    // gives Cancel.
    const int configured = m_defaultAnswer;
    if (configured >= 0 && offers(buttons, static_cast<Answer>(configured)))
        return static_cast<Answer>(configured);
    if (offers(buttons, Answer::Cancel))
        return Answer::Cancel;
    return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

Answer Log::Ask(const Message& message, Buttons buttons)
{
    Show(message);
    return defaultAnswer(buttons);
}

// The stream is not owned and must outlive the log.
StreamLog::StreamLog(std::ostream* out, std::optional<Answer> defaultAnswer) : m_out(out ? out : &std::cerr)
{
    setDefaultAnswer(defaultAnswer);
}

void StreamLog::Show(const Message& message)
{
    // Held for the whole line, so that lines of several threads do not mix.
    std::lock_guard lock(m_mutex);
    if (!message.caption.empty())
        *m_out << message.caption << ": ";
    *m_out << message.text << '\n';
    m_out->flush();
}

} // namespace dcs
