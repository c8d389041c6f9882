// One message box at a time; the rest as lines.
#include "controller_tools/zalto/core/one_box_log.h"

#include <string>

namespace dcs::zalto {

namespace {

// Marks the box open for as long as it lives.
class OpenBox {
public:
    explicit OpenBox(bool& open) : m_open(open) { m_open = true; }
    ~OpenBox() { m_open = false; }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

private:
    bool& m_open;
};

} // namespace

bool OneBoxLog::passOver(const Message& message, const char* what)
{
    if (!m_open)
        return false;
    ++m_notShown;
    m_lines.message("Zalto: " + message.text + " (" + what + ": a message box is open; " +
                    std::to_string(m_notShown) + " message(s) not shown so far)");
    return true;
}

void OneBoxLog::Show(const Message& message)
{
    if (passOver(message, "not shown"))
        return;
    const OpenBox box(m_open);
    m_boxes.Show(message);
}

Answer OneBoxLog::Ask(const Message& message, Buttons buttons)
{
    if (passOver(message, "not asked, declined"))
        return defaultAnswer(buttons);
    const OpenBox box(m_open);
    return m_boxes.Ask(message, buttons);
}

} // namespace dcs::zalto
