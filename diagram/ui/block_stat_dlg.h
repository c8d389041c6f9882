// CBlockStatDlg, the modeless module statistics window "模块统计" (335): the blocks of the open
// diagram counted by category and kind, built when the window opens. A double click on a block's
// entry asks the view to go to that block (and the debugging to follow the page). Neither Enter nor
// Esc closes it; it opens with the keyboard in the tree.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/ui/tool_window.h"

#include <QTreeWidget>

namespace dcs::diagram {

class CBlockStatDlg : public ToolWindow {
    Q_OBJECT
public:
    explicit CBlockStatDlg(const CDovoDoc& doc, QWidget* parent = nullptr);

    // Shows the window with the tree of the diagram as it is now.
    void ShowCounts();

    QTreeWidget* Tree() const { return m_tree; }

signals:
    void statisticsTarget(int page, int block);

private:
    const CDovoDoc& m_doc;
    QTreeWidget* m_tree;
};

} // namespace dcs::diagram
