// CDrawToolBox: the editor's palette of drawing tools "工具箱", a tool window of check-group
// buttons (one tool chosen at a time) laid out in rows of its column count (2 when made; the main
// frame sets 4) by the tool box layout rule.
#pragma once

#include "graphics/model/draw_tool_box_layout.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QIcon>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace dcs::graphics::ui {

class CDrawToolBox : public QWidget {
public:
    explicit CDrawToolBox(QWidget* parent = nullptr);

    // A tool button (named "tool" + id) at the end of the box.
    QToolButton* AddTool(int id, const QIcon& icon, const QString& tip);
    // Buttons in rows of `columns` (a count below 1 puts them all in one row); the box takes its
    // new size.
    void SetColumns(int columns);
    int Columns() const { return m_layout.Columns(); }
    // The chosen tool (-1 before any).
    int CurrentTool() const { return m_group.checkedId(); }
    std::function<void(int)> onToolChosen;

private:
    void placeButtons();

    DrawToolBoxLayout m_layout;
    QGridLayout* m_grid;
    QButtonGroup m_group;
    std::vector<QToolButton*> m_buttons;
};

} // namespace dcs::graphics::ui
