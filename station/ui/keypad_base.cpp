// The numeric keypads' shared keys and text exchange.
#include "station/ui/keypad_base.h"

#include "station/commands/command_dialogs.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/dialog_controls.h"
#include "station/ui/keypad_text.h"
#include "station/ui/message_box.h"

#include <QLineEdit>
#include <QPushButton>

namespace dcs::station::ui {

// Keeps the entered text in m_text and mirrors it in one edit. Show copies m_text to the edit and
// TakeOver copies it back, while a pad key reads the edit, applies the keypad rules and writes
// both. A derived dialog must call AddEditAndButtons before anything else here runs, since the
// other methods use m_edit unchecked.
KeypadDialog::KeypadDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(StationDialogFont());
}

void KeypadDialog::AddEditAndButtons(int editId, QRect edit, const QString& ok, QRect okAt, const QString& cancel,
                                     QRect cancelAt)
{
    m_edit = AddDialogEdit(this, editId, edit);
    auto* okButton = AddDialogButton(this, IDOK, ok, okAt);
    okButton->setDefault(true);
    // The text is taken over before accept, because RunKeypad reads m_text as soon as the modal
    // run ends.
    connect(okButton, &QPushButton::clicked, this, [this] {
        TakeOver();
        accept();
    });
    connect(AddDialogButton(this, IDCANCEL, cancel, cancelAt), &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* KeypadDialog::Control(int id) const
{
    return DialogControl(*this, id);
}

void KeypadDialog::SetMasked(bool masked)
{
    m_edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void KeypadDialog::TakeOver()
{
    m_text = m_edit->text().toStdString();
}

void KeypadDialog::Show()
{
    m_edit->setText(QString::fromStdString(m_text));
}

int KeypadDialog::DoModal()
{
    Show();
    // The keyboard starts in the edit with the text offered there selected, so what is typed
    // replaces it rather than being added to its end.
    m_edit->setFocus();
    m_edit->selectAll();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void KeypadDialog::OnKey(char key)
{
    const QString shown = m_edit->text();
    // Without a selection the whole text goes into the first part, wherever the cursor stands.
    KeypadPlace at{shown.toStdString(), {}, {}};
    if (m_edit->hasSelectedText()) {
        const int from = m_edit->selectionStart();
        const int length = m_edit->selectionLength();
        // With "1234" shown and "23" selected, the parts are "1", "23" and "4".
        at = {shown.left(from).toStdString(), shown.mid(from, length).toStdString(),
              shown.mid(from + length).toStdString()};
    }
    const KeypadEdit e = KeypadKey(at, key);
    m_text = e.text;
    if (e.refused)
        ShowMessage(this, commands::kEnterNumber);
    // Setting the text also drops the selection, so the next key no longer replaces it.
    Show();
}

void KeypadDialog::OnDigit(char digit)
{
    OnKey(digit);
}

void KeypadDialog::OnPoint()
{
    OnKey('.');
}

void KeypadDialog::OnMinus()
{
    OnKey('-');
}

void KeypadDialog::OnClear()
{
    m_text.clear();
    Show();
}

std::optional<std::string> RunKeypad(KeypadDialog& keypad, const std::string& preset, bool masked)
{
    keypad.SetMasked(masked);
    // The preset must be in place before DoModal, which starts by showing m_text. After Cancel,
    // m_text may still hold keys pressed meanwhile, so nothing is returned instead of it.
    keypad.m_text = preset;
    if (keypad.DoModal() != IDOK)
        return std::nullopt;
    return keypad.m_text;
}

} // namespace dcs::station::ui
