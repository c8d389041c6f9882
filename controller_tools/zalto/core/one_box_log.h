// The manager's messages in message boxes, one at a time. A box runs an event loop of its own until
// the user closes it, and the remote requests are served from that loop too; a message that comes
// while a box is open (a failed request served inside it) goes to the log of lines with its number
// instead of opening a second box inside the first, and a question then takes the answer that
// declines. So a peer that keeps sending failing requests to an unattended station neither stacks
// boxes until the stack ends nor holds the requests behind a box that nobody closes.
#pragma once

#include "platform/log/log.h"

#include <cstddef>

namespace dcs::zalto {

class OneBoxLog : public Log {
public:
    // `boxes` shows the boxes (window thread); `lines` takes the messages not shown.
    OneBoxLog(Log& boxes, Log& lines) : m_boxes(boxes), m_lines(lines) {}

    void Show(const Message& message) override;
    Answer Ask(const Message& message, Buttons buttons) override;

    bool boxOpen() const { return m_open; }
    // Messages and questions that came while a box was open, so far.
    std::size_t notShown() const { return m_notShown; }

private:
    // Counts the message and writes its line; true when a box is open.
    bool passOver(const Message& message, const char* what);

    Log& m_boxes;
    Log& m_lines;
    bool m_open = false;
    std::size_t m_notShown = 0;
};

} // namespace dcs::zalto
