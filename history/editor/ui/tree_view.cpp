// The record tree.
#include "history/editor/ui/tree_view.h"

#include "history/editor/tree_nodes.h"
#include "history/editor/ui/parvek_view.h"
#include "history/editor/ui/recall_group_dlg.h"
#include "history/editor/ui/tree_icons.h"

#include <QHeaderView>

#include <cstdio>

namespace dcs::history {

CTree::CTree(CParvekDoc& doc, QWidget* parent) : QTreeWidget(parent), m_doc(doc)
{
    setObjectName("CTree");
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIconSize(QSize(18, 18));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this, &CTree::OnSelChanged);
}

// A null item counts as Normal, so callers that look for a group node can pass currentItem()
// without a check of their own.
RecordKind CTree::KindOf(const QTreeWidgetItem* item)
{
    return static_cast<RecordKind>(item ? item->data(0, kKindRole).toInt() : codeOf(RecordKind::Normal));
}

// The node stores its kind but not its number. The number lives in the text alone, and GroupNode
// and ShowNodeList read it back from there, so the text must keep the form of GroupNodeText.
QTreeWidgetItem* CTree::MakeGroupNode(const CMemStyle& group) const
{
    auto* node = new QTreeWidgetItem(QStringList{qs(GroupNodeText(group.m_nGroup, group.m_strDesc))});
    node->setData(0, kKindRole, codeOf(RecordKind::RecallItems));
    node->setIcon(0, TreeIcon(RecordKind::RecallItems, false));
    return node;
}

void CTree::OnInitialUpdate()
{
    clear();
    for (const TopLevelNode& n : TopLevelNodes()) {
        auto* node = new QTreeWidgetItem(QStringList{qs(n.text)});
        node->setData(0, kKindRole, codeOf(n.kind));
        node->setIcon(0, TreeIcon(n.kind, false));
        addTopLevelItem(node);
    }
    QTreeWidgetItem* groups = KindNode(RecordKind::RecallGroups);
    // Null entries in the group list get no node.
    for (const auto& g : m_doc.Definitions().m_MemList)
        if (g)
            groups->addChild(MakeGroupNode(*g));
    // Comes last, because selecting the first node fires OnSelChanged and with it fills the list
    // view. SetListView must have been called by then for the list to show anything.
    setCurrentItem(topLevelItem(0));
}

QTreeWidgetItem* CTree::KindNode(RecordKind kind) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (KindOf(topLevelItem(i)) == kind)
            return topLevelItem(i);
    return nullptr;
}

// Compares the number read from each node's text, so it finds a group by the label shown, which
// can differ from the document while EditGroup is renumbering. Returns null if no node has the
// number.
QTreeWidgetItem* CTree::GroupNode(std::int32_t number) const
{
    QTreeWidgetItem* groups = KindNode(RecordKind::RecallGroups);
    for (int i = 0; groups && i < groups->childCount(); ++i)
        if (GroupNumberOfNode(us(groups->child(i)->text(0))) == number)
            return groups->child(i);
    return nullptr;
}

// Either item can be null: there is no previous one at the first selection and no current one once
// the tree is empty.
void CTree::OnSelChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // Only the selected node shows the selected form of its icon.
    if (previous)
        previous->setIcon(0, TreeIcon(KindOf(previous), false));
    if (current)
        current->setIcon(0, TreeIcon(KindOf(current), true));
    ShowNodeList();
}

void CTree::ShowNodeList()
{
    QTreeWidgetItem* node = currentItem();
    if (!node)
        return;
    const RecordKind kind = KindOf(node);
    // Kind and group go into the document first, since SetColumns and FillList get no arguments.
    // For other kinds m_nCurGroup keeps its old number, so it is meaningful only together with the
    // kind.
    m_doc.m_nCurType = codeOf(kind);
    if (kind == RecordKind::RecallItems)
        if (const auto number = GroupNumberOfNode(us(node->text(0))))
            m_doc.m_nCurGroup = *number;
    if (m_view) {
        m_view->SetColumns();
        m_view->FillList();
    }
}

bool CTree::OnUpdateAddGroup() const
{
    const QTreeWidgetItem* node = currentItem();
    const RecordKind kind = KindOf(node);
    return m_doc.CanEdit() && node && (kind == RecordKind::RecallGroups || kind == RecordKind::RecallItems);
}

void CTree::AddGroup()
{
    if (!m_doc.CanEdit())
        return;
    CRecallGroupDlg dlg(m_doc, window());
    // Proposes the largest number plus one: with groups 1, 2 and 5 the dialog starts with 6, and
    // gaps are not filled.
    dlg.m_nGroup = m_doc.GetMaxGroupNumber() + 1;
    dlg.OnInitDialog();
    if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
        return;
    auto group = std::make_shared<CMemStyle>();
    dlg.StoreInto(*group);
    // If the document refuses the group, the tree and the modified state stay as they were.
    if (!m_doc.AddMemGroup(group))
        return;
    QTreeWidgetItem* groups = KindNode(RecordKind::RecallGroups);
    // The insert position is worked out from the texts already in the tree, so they are collected
    // before the new node joins them.
    std::vector<std::string> texts;
    for (int i = 0; i < groups->childCount(); ++i)
        texts.push_back(us(groups->child(i)->text(0)));
    QTreeWidgetItem* node = MakeGroupNode(*group);
    groups->insertChild(GroupNodeInsertIndex(texts, group->m_nGroup), node);
    groups->setExpanded(true);
    m_doc.SetDirty(1);
    // Selecting the node makes the new group the current one and fills the list, so the node must
    // already be in the tree and the group in the document.
    setCurrentItem(node);
}

bool CTree::OnUpdateGroupCommand() const
{
    return m_doc.m_nCurType == codeOf(RecordKind::RecallItems) && KindOf(currentItem()) == RecordKind::RecallItems &&
           m_doc.CanEdit();
}

void CTree::OnGroupProperties()
{
    if (OnUpdateGroupCommand())
        EditGroup(m_doc.m_nCurGroup);
}

// `number` stays the old number throughout, even after StoreInto has given the group a new one.
// The group is written only once the dialog is accepted, so cancelling leaves it unchanged.
void CTree::EditGroup(std::int32_t number)
{
    CMemStyle* group = m_doc.Definitions().findGroup(number);
    if (!group || !m_doc.CanEdit())
        return;
    CRecallGroupDlg dlg(m_doc, window());
    dlg.m_bProperties = true;
    dlg.m_nGroup = group->m_nGroup;
    dlg.m_strDesc = group->m_strDesc;
    dlg.m_triggers = TriggerList(*group);
    dlg.OnInitDialog();
    if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
        return;
    dlg.StoreInto(*group);
    // The node still carries its old label and is found by the old number. Renumbering 2 to 9
    // turns "2 : 二" into "9 : 二" in the same place.
    if (QTreeWidgetItem* node = GroupNode(number))
        node->setText(0, qs(GroupNodeText(group->m_nGroup, group->m_strDesc)));
    if (m_doc.m_nCurGroup == number && KindOf(currentItem()) == RecordKind::RecallItems)
        m_doc.m_nCurGroup = group->m_nGroup;
    m_doc.SetDirty(1);
    // The selection has not changed, so no signal refills the list; it has to be done by hand.
    ShowNodeList();
}

void CTree::OnDeleteGroup()
{
    if (!OnUpdateGroupCommand())
        return;
    char text[128];
    // The text takes at most 61 bytes in UTF-8, including an 11-character number and the final
    // zero, so it fits the buffer.
    std::snprintf(text, sizeof text, "将删除#%d号追忆记录组！确信删除吗？", m_doc.m_nCurGroup);
    const Answer a = m_doc.Prompter().Ask(
        Prompt{Message{text, kCaptionNote, MessageKind::Warning}, Buttons::OkCancel, std::nullopt, true});
    if (a != Answer::Ok)
        return;
    // The document goes first: RemoveNode moves the selection to the parent, which refills the
    // list from the definitions, and the deleted group would still appear there.
    if (const CMemStyle* group = m_doc.Definitions().findGroup(m_doc.m_nCurGroup))
        m_doc.RemoveMemGroup(group);
    RemoveNode(currentItem());
    m_doc.SetDirty(1);
}

// Takes away the node only and leaves the document alone. A number without a node does nothing.
void CTree::RemoveGroupNode(std::int32_t number) { RemoveNode(GroupNode(number)); }

void CTree::RemoveNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // The selection leaves the node before it goes.
    if (node == currentItem())
        setCurrentItem(node->parent());
    // The destructor of a QTreeWidgetItem takes the item out of its parent, so no separate removal
    // is needed.
    delete node;
}

void CTree::SelectKindNode(RecordKind kind, std::int32_t number)
{
    // An unknown group number expands the parent node but leaves the selection where it was.
    if (kind == RecordKind::RecallItems) {
        KindNode(RecordKind::RecallGroups)->setExpanded(true);
        if (QTreeWidgetItem* node = GroupNode(number))
            setCurrentItem(node);
        return;
    }
    if (QTreeWidgetItem* node = KindNode(kind))
        setCurrentItem(node);
}

} // namespace dcs::history
