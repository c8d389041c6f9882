// The style chooser dialogs of the editor: 145 "选择线型:" (CLineTypeDlg, the line width list),
// 197 "点画线类型：" (CDashLineDlg, the dash pattern with its samples) and 146 "选择填充样式"
// (CFillStyleDlg, the fill-style list with the shading levels and direction).
#pragma once

#include "graphics/model/style_choosers.h"
#include "graphics/ui/choice_row.h"
#include "graphics/ui/dialog_services.h"
#include "graphics/ui/style_combos.h"

#include <QDialog>
#include <QLineEdit>

namespace dcs::graphics::ui {

class CLineTypeDlg : public QDialog {
public:
    explicit CLineTypeDlg(int selectedIndex, QWidget* parent = nullptr);
    // The chosen entry (0 to 6, -1 when none) once OK was pressed.
    int chosenIndex() const { return m_result; }
    void accept() override;

private:
    CLineStyleCombo* m_list;
    int m_result = kNoChoice;
};

class CDashLineDlg : public QDialog {
public:
    // `dashKind` 0 Dash, 1 Dot, 2 DashDot, 3 DashDotDot; -1 sets no button.
    explicit CDashLineDlg(int dashKind = kNoChoice, QWidget* parent = nullptr);
    int dashKind() const { return m_dashKind; }
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChoiceRow* m_choice;
    int m_dashKind;
};

class CFillStyleDlg : public QDialog {
public:
    // Opens on `entry` with 10 levels and horizontal direction.
    CFillStyleDlg(int entry, const DialogServices& services, QWidget* parent = nullptr);
    // What OK took: the list's entry, the levels and the direction.
    const FillStyleChoice& choice() const { return m_choice; }
    void accept() override;

private:
    DialogServices m_services;
    CFillStyleCombo* m_list;
    QLineEdit* m_levels;
    ChoiceRow* m_direction;
    FillStyleChoice m_choice;
};

} // namespace dcs::graphics::ui
