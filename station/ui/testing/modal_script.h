// Answers the modal dialogs a test's action opens, one step per dialog in the order they open:
// each step sees the dialog (a message box, a keypad, the confirmation ...) and closes it.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace dcs::station::ui::test {

class ModalScript {
public:
    using Step = std::function<void(QWidget&)>;
    ModalScript();

    ModalScript& Then(Step step);
    // A message box: its text is recorded, then OK.
    ModalScript& Ok();
    // A numeric keypad: `text` typed into its edit (recorded with whether it was masked), then OK.
    ModalScript& Type(const std::string& text);
    // The dialog's Cancel (Escape).
    ModalScript& Cancel();
    // The next step first lets go of the left button on the dialog's window, as an operator who
    // pressed a button and answers the box the press opened does.
    ModalScript& LetGo();
    // A dialog that comes when no step is left is recorded in `seen` and closed (Cancel), so that
    // a test fails on it instead of waiting for ever.
    ModalScript& CloseUnexpected();

    // The texts of the message boxes seen, in order.
    std::vector<std::string> messages;
    // Whether each keypad typed on showed dots.
    std::vector<bool> masked;
    // The text of every dialog that came, in order (a message box's text, another dialog's title).
    std::vector<std::string> seen;
    // Steps not yet used.
    std::size_t Left() const { return m_steps.size(); }

private:
    void Poll();

    std::deque<Step> m_steps;
    bool m_letGo = false;
    bool m_closeUnexpected = false;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

// The text of a message box, the prompt of the confirmation dialog, or the title of another dialog.
std::string DialogText(QWidget& dialog);

} // namespace dcs::station::ui::test
