// Message boxes of the history configuration editor.
#include "history/editor/ui/message_box_prompter.h"

#include "platform/log/box/message_box_log.h"

#include <QApplication>

namespace dcs::history {

namespace {

// Shows a prompt as a message box and returns the button pressed as an Answer. Ask fills in the
// caption, applies the default button through standardButton and waits for the user.
QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

} // namespace

Answer MessageBoxPrompter::Ask(const Prompt& prompt)
{
    if (prompt.beep)
        QApplication::beep();
    const QString caption = prompt.message.caption.empty() ? QString::fromUtf8("KR7700历史数据库")
                                                           : QString::fromStdString(prompt.message.caption);
    // m_parent is a QPointer and turns null when its widget is destroyed, so the box then simply
    // has no parent.
    auto box = makeMessageBox(prompt.message, prompt.buttons, caption, m_parent);
    // A prompt that names no default leaves the box's own choice in place.
    if (prompt.defaultButton)
        box->setDefaultButton(standardButton(*prompt.defaultButton));
    return answerOf(execMessageBox(*box));
}

} // namespace dcs::history
