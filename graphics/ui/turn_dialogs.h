// The turn angle dialog 227 "旋转角度" (CRotateAngleDlg) and the rounded-rectangle dialog 155
// "圆角矩形特性:" (CRoundRectDlg) with its sample.
#pragma once

#include "graphics/ui/choice_row.h"
#include "graphics/ui/dialog_services.h"

#include <QDialog>
#include <QLineEdit>

namespace dcs::graphics::ui {

class CRotateAngleDlg : public QDialog {
public:
    explicit CRotateAngleDlg(QWidget* parent = nullptr);
    // 0 "90度", 1 "180度", 2 "270度"; -1 when nothing was chosen.
    int choice() const { return m_choice; }
    void accept() override;

private:
    ChoiceRow* m_buttons;
    int m_choice = -1;
};

class CRoundRectDlg : public QDialog {
public:
    // Opens with δ = 0.5 whatever was entered before.
    CRoundRectDlg(const DialogServices& services, QWidget* parent = nullptr);
    // The corner ratio δ: what the edit last gave, and what OK took.
    double roundness() const { return m_roundness; }
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void textChanged();

    DialogServices m_services;
    QLineEdit* m_edit;
    double m_roundness;
};

} // namespace dcs::graphics::ui
