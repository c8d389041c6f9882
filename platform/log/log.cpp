// The log interface's questions without dialogs, the escaping of outside bytes, and the log on a
// stream.
#include "platform/log/log.h"

#include <iostream>

namespace dcs {

std::string escapeBytes(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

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
    return false;
}

Answer Log::defaultAnswer(Buttons buttons) const
{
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

StreamLog::StreamLog(std::ostream* out, std::optional<Answer> defaultAnswer) : m_out(out ? out : &std::cerr)
{
    setDefaultAnswer(defaultAnswer);
}

void StreamLog::Show(const Message& message)
{
    std::lock_guard lock(m_mutex);
    if (!message.caption.empty())
        *m_out << message.caption << ": ";
    *m_out << message.text << '\n';
    m_out->flush();
}

} // namespace dcs
