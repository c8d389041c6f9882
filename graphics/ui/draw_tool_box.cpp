// The drawing tool box.
#include "graphics/ui/draw_tool_box.h"

namespace dcs::graphics::ui {

// Keeps a tool window of checkable buttons, at most one of them checked, and reports a user's
// click through onToolChosen. Adding a tool or changing the column count lays out the whole grid
// again through placeButtons, in the order the tools were added.
CDrawToolBox::CDrawToolBox(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("drawToolBox");
    setWindowTitle("工具箱");
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(3, 3, 3, 3);
    m_grid->setSpacing(1);
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (onToolChosen)
            onToolChosen(id);
    });
}

QToolButton* CDrawToolBox::AddTool(int id, const QIcon& icon, const QString& tip)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString("tool%1").arg(id));
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setAutoRaise(true);
    // The group returns this id from idClicked and checkedId. It must not be -1, which Qt takes as
    // a request to assign an id itself.
    m_group.addButton(b, id);
    m_buttons.push_back(b);
    placeButtons();
    return b;
}

void CDrawToolBox::SetColumns(int columns)
{
    m_layout.SetColumns(columns);
    placeButtons();
}

void CDrawToolBox::placeButtons()
{
    // Taking a button out of the layout does not delete it; it stays a child of the box and is
    // placed again below.
    for (QToolButton* b : m_buttons)
        m_grid->removeWidget(b);
    int row = 0, column = 0;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_grid->addWidget(m_buttons[i], row, column);
        ++column;
        // The layout rule decides where a row ends. With 2 columns, buttons 0 and 1 fill row 0 and
        // button 2 opens row 1.
        if (m_layout.WrapsAfter(static_cast<int>(i))) {
            ++row;
            column = 0;
        }
    }
    m_grid->invalidate();
    adjustSize();
}

} // namespace dcs::graphics::ui
