// The confirmation dialog of the operator stations (`CConfirmDlg`, dialog 145): the prompt of a
// button's command in a centred static text (control 1043) above the one button "Confirm". Only
// "Confirm" (or Enter) lets the command go on; the close box and Escape cancel it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <string>

namespace dcs::station::ui {

inline constexpr int kConfirmDialogId = 145;
inline constexpr int kConfirmPromptId = 1043;
// The modal run's results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

class CConfirmDlg : public QDialog {
public:
    explicit CConfirmDlg(QWidget* parent = nullptr);

    // Shows the prompt and runs the dialog; IDOK only for "Confirm".
    int DoModal();
    // The static text takes the prompt.
    void OnInitDialog();

    std::string prompt;
    QLabel* m_static;
    QPushButton* m_confirm;
};

} // namespace dcs::station::ui
