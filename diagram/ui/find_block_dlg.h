// CFindBlockDlg, the modeless find window "查找目标模块" (281): a search text (one of the searches
// offered or a point tag typed), "查    找" and the tree of hits of the open diagram. A double click
// on a hit asks the view to go to that block. Enter searches for the text typed; Esc leaves the
// window open. It opens with the keyboard in the search text.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/ui/tool_window.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace dcs::diagram {

class CFindBlockDlg : public ToolWindow {
    Q_OBJECT
public:
    explicit CFindBlockDlg(const CDovoDoc& doc, QWidget* parent = nullptr);

    // Shows the window anew at its place beside the view's top-left corner `origin`: the entries
    // filled, the tree empty.
    void Open(QPoint origin);
    // Searches the open diagram for the text now in the combo box.
    void Search();

    QComboBox* Combo() const { return m_combo; }
    QTreeWidget* Tree() const { return m_tree; }

signals:
    void goToBlock(int page, int block);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnDoubleClick(QTreeWidgetItem* item);

    const CDovoDoc& m_doc;
    QComboBox* m_combo;
    QPushButton* m_findButton;
    QTreeWidget* m_tree;
};

} // namespace dcs::diagram
