// The record tree CTree: the five record kinds and, under "追忆记录", one node per recall group
// ("%d : " and the description). Choosing a node shows its records in the list view; the group
// commands (new, properties, delete) work here while the tree is the active pane.
#pragma once

#include "history/editor/parvek_doc.h"

#include <QTreeWidget>

namespace dcs::history {

class CParvekView;

class CTree : public QTreeWidget {
public:
    // The record kind of a node.
    static constexpr int kKindRole = Qt::UserRole;

    explicit CTree(CParvekDoc& doc, QWidget* parent = nullptr);

    void SetListView(CParvekView* view) { m_view = view; }
    // The five top-level nodes and one child per recall group in list order; selects the first.
    void OnInitialUpdate();
    // The selected node's kind (and group) becomes the document's; the list shows it.
    void ShowNodeList();

    void AddGroup();
    bool OnUpdateAddGroup() const;
    void OnGroupProperties();
    void EditGroup(std::int32_t number);
    void OnDeleteGroup();
    // Delete and properties of a group node: editing rights (above 1) and a group node selected.
    bool OnUpdateGroupCommand() const;
    void RemoveGroupNode(std::int32_t number);
    // The top-level node of the kind; for recall items "追忆记录" expanded and the group's child.
    void SelectKindNode(RecordKind kind, std::int32_t number);

    QTreeWidgetItem* KindNode(RecordKind kind) const;
    QTreeWidgetItem* GroupNode(std::int32_t number) const;

private:
    void OnSelChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    static RecordKind KindOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* MakeGroupNode(const CMemStyle& group) const;
    void RemoveNode(QTreeWidgetItem* node);

    CParvekDoc& m_doc;
    CParvekView* m_view = nullptr;
};

} // namespace dcs::history
