// What the control blocks' dialogs share: the link buttons that open their secondary dialogs, the
// point lists that bind pins to points of the station, the input description dialogs run on the
// dialog's initial values, and the group of debug-operation buttons.
#pragma once

#include "diagram/ui/blocks/block_dialog.h"
#include "diagram/ui/blocks/control/operator_commands.h"
#include "diagram/ui/blocks/control/point_binding_list.h"

#include <QGroupBox>

#include <functional>
#include <vector>

class QGridLayout;

namespace dcs::diagram {

class CHyperLinkButton;
class DescriptionDlg;

// A link-style button ("button<id>") that runs `onClick`.
CHyperLinkButton* LinkButton(QWidget* parent, const QString& caption, int id, std::function<void()> onClick);

// The point list of the station's logic (DM) points that no other block binds; `ownType` is the
// dialog block's type code and `own` its bindings, which stay offered.
PointBindingList* LogicPointList(QWidget* parent, int listId, PinBindingState& state, int ownType,
                                 const BlockDialogContext& context, bool sorted);
// The point list of the station's numeric (AM) points that no other block binds.
PointBindingList* NumericPointList(QWidget* parent, int listId, PinBindingState& state,
                                   const BlockDialogContext& context);

// Runs an input description dialog on the dialog's initial values (reals for the analog inputs,
// "0"/"1" lists for the digital ones) and takes them back after "确定"; "取消" keeps them.
void EditInputValues(DescriptionDlg& dialog, std::vector<double>& analog, std::vector<int>& digital,
                     const std::vector<bool>& enabled);

// One row of a debug panel's grid: the label, the edit of an amount ("edit<editId>") and the
// button that sends the frames built from the amount on screen when it is pressed (a text that is
// not a number is refused with the standard message and sends nothing).
void AmountButtonRow(QGridLayout* grid, int row, QWidget* parent, const QString& label, int editId, double& value,
                     const QString& caption, int buttonId, int typeCode, const BlockDialogContext& context,
                     std::function<std::vector<Bytes>(double)> frames);

// The group "调试操作" of a dialog: operator buttons in a grid, each sending the frames its
// function builds when it is pressed.
class DebugButtonGroup : public QGroupBox {
    Q_OBJECT
public:
    DebugButtonGroup(QWidget* parent, const BlockDialogContext& context, int typeCode, int columns);
    QPushButton* Add(const QString& caption, int id, std::function<std::vector<Bytes>()> frames);
    QGridLayout* Grid() const { return m_grid; }

private:
    const BlockDialogContext& m_context;
    int m_typeCode;
    int m_columns;
    int m_count = 0;
    QGridLayout* m_grid;
};

} // namespace dcs::diagram
