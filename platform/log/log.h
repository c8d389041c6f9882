// Messages of the programs to their user. A window program shows them in message boxes with the
// system's captions; a headless program (the controller process, a service, a command-line tool)
// writes them as lines to its log and goes on.
#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace dcs {

enum class MessageKind { Warning, Information, Question };

struct Message {
    std::string text;
    std::string caption; // empty: the program's own caption
    MessageKind kind = MessageKind::Warning;
    friend bool operator==(const Message&, const Message&) = default;
};

class Log {
public:
    virtual ~Log() = default;
    virtual void Show(const Message& message) = 0;
    // A plain line: a warning without a caption.
    void message(std::string_view line) { Show(Message{std::string(line), {}, MessageKind::Warning}); }
};

// Lines on a stream (standard error by default), one per message, safe from several threads.
class StreamLog : public Log {
public:
    explicit StreamLog(std::ostream* out = nullptr);
    void Show(const Message& message) override;

private:
    std::mutex m_mutex;
    std::ostream* m_out;
};

} // namespace dcs
