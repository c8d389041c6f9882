// Messages of the programs to their user. A window program shows them in message boxes with the
// system's captions (platform/log/box); a headless program (the controller process, a service, a
// command-line tool) writes them as lines to its log and goes on, answering questions itself.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace dcs {

enum class MessageKind { Warning, Information, Question, Error };

struct Message {
    std::string text;
    std::string caption; // empty: the program's own caption
    MessageKind kind = MessageKind::Warning;
    friend bool operator==(const Message&, const Message&) = default;
};

// The buttons of a question and the answers.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// True when `buttons` offer `answer`.
bool offers(Buttons buttons, Answer answer);

class Log {
public:
    virtual ~Log() = default;
    virtual void Show(const Message& message) = 0;
    // A question and the user's answer. A log without dialogs shows the question as a message
    // and gives its default answer when the buttons offer it, else the button that declines:
    // Cancel, or No when there is no Cancel (Ok for a box with Ok alone).
    virtual Answer Ask(const Message& message, Buttons buttons);
    // A plain line: a warning without a caption.
    void message(std::string_view line) { Show(Message{std::string(line), {}, MessageKind::Warning}); }

    void setDefaultAnswer(std::optional<Answer> answer) { m_defaultAnswer = answer ? static_cast<int>(*answer) : -1; }
    // The answer a log without dialogs gives to such a question.
    Answer defaultAnswer(Buttons buttons) const;

private:
    std::atomic<int> m_defaultAnswer{-1};
};

// Lines on a stream (standard error by default), one per message, safe from several threads.
class StreamLog : public Log {
public:
    explicit StreamLog(std::ostream* out = nullptr, std::optional<Answer> defaultAnswer = std::nullopt);
    void Show(const Message& message) override;

private:
    std::mutex m_mutex;
    std::ostream* m_out;
};

} // namespace dcs
