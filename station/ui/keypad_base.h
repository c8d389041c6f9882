// What the stations' numeric keypads share: the entered text exchanged with one edit, the keys
// that edit it by the keypad rules ("." and "-" refused with "请输入数字", "清除"), OK taking the
// edit's text over, and the masked mode in which a password shows as dots. The digit keys, "."
// and "-" work on what the edit shows: text typed there by hand is kept, and a selection is
// replaced by the key as typing replaces it.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace dcs::station::ui {

class KeypadDialog : public QDialog {
public:
    // Shows the text in the edit, selected and with the keyboard, and runs the dialog; IDOK (the
    // edit's text taken over) or IDCANCEL.
    virtual int DoModal();
    // A password is typed: the edit shows dots.
    void SetMasked(bool masked);

    void OnDigit(char digit);
    void OnPoint();
    void OnMinus();
    void OnClear();

    // The control of an identifier, or null.
    QWidget* Control(int id) const;
    QLineEdit* Edit() const { return m_edit; }

    std::string m_text; // the entered text

protected:
    explicit KeypadDialog(QWidget* parent);
    // The edit and the OK and Cancel buttons at their places; OK takes the edit over and accepts.
    void AddEditAndButtons(int editId, QRect edit, const QString& ok, QRect okAt, const QString& cancel,
                           QRect cancelAt);
    void TakeOver();
    void Show();

private:
    // "0" to "9", "." or "-" on the edit's text and selection; a refusal says "请输入数字".
    void OnKey(char key);

    QLineEdit* m_edit = nullptr;
};

// Runs the keypad offering `preset` (masked for a password): the text after OK, nothing after Cancel.
std::optional<std::string> RunKeypad(KeypadDialog& keypad, const std::string& preset, bool masked);

} // namespace dcs::station::ui
