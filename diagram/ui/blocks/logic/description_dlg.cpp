// The frame of the pin description dialogs.
#include "diagram/ui/blocks/logic/description_dlg.h"

#include "diagram/blocks/analog/dialog_rules.h"
#include "diagram/ui/blocks/block_dialog.h"
#include "diagram/ui/dialog_buttons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dcs::diagram {

DescriptionDlg::DescriptionDlg(const char* className, const QString& caption, const QString& groupTitle,
                               std::vector<Row> rows, Log& log, std::vector<int> shownOrder, int columns,
                               QWidget* parent)
    : QDialog(parent), m_log(log)
{
    setObjectName(className);
    setWindowTitle(caption);
    if (shownOrder.empty())
        for (std::size_t i = 0; i < rows.size(); ++i)
            shownOrder.push_back(static_cast<int>(i));
    // Slots in pin order.
    std::vector<Slot> pinSlots(rows.size());
    std::size_t reals = 0, ints = 0, inputs = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Slot& s = pinSlots[i];
        s.kind = rows[i].control;
        if (s.kind == Control::None)
            continue;
        s.value = s.kind == Control::RealEdit ? reals++ : ints++;
        s.input = inputs++;
    }
    m_real.assign(reals, 0.0);
    m_int.assign(ints, 0);
    m_free.assign(inputs, true);

    auto* box = new QGroupBox(groupTitle, this);
    auto* grid = new QGridLayout(box);
    const int perColumn = static_cast<int>((shownOrder.size() + static_cast<std::size_t>(columns) - 1) /
                                           static_cast<std::size_t>(columns));
    for (std::size_t n = 0; n < shownOrder.size(); ++n) {
        const auto pin = static_cast<std::size_t>(shownOrder[n]);
        const Row& row = rows[pin];
        const int r = static_cast<int>(n) % perColumn;
        const int c = 2 * (static_cast<int>(n) / perColumn);
        auto* label = new QLabel(row.lines.join('\n'), box);
        grid->addWidget(label, r, c);
        Slot& s = pinSlots[pin];
        if (s.kind == Control::DigitalList) {
            auto* list = new QComboBox(box);
            list->setObjectName(QString("combo%1").arg(row.id));
            for (std::string_view item : kDigitalItems)
                list->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
            connect(list, qOverload<int>(&QComboBox::activated), this, [this, pin, list](int index) {
                const Slot& sl = m_slots[pin];
                if (index >= 0 && sl.input < m_free.size() && m_free[sl.input] && list->isEnabled())
                    m_int[sl.value] = index;
            });
            s.control = list;
        } else if (s.kind != Control::None) {
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QString("edit%1").arg(row.id));
            edit->setMaximumWidth(90);
            s.control = edit;
        }
        if (s.control)
            grid->addWidget(s.control, r, c + 1);
    }
    m_slots = std::move(pinSlots);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddDialogButtons(*this, *buttons);
    layout->addLayout(buttons);
    Load();
}

void DescriptionDlg::Load()
{
    for (const Slot& s : m_slots) {
        if (!s.control)
            continue;
        s.control->setEnabled(s.input < m_free.size() && m_free[s.input]);
        if (auto* list = qobject_cast<QComboBox*>(s.control))
            list->setCurrentIndex(SelectedItem(m_int[s.value], kDigitalItems.size()).value_or(-1));
        else if (auto* edit = qobject_cast<QLineEdit*>(s.control); edit && s.kind == Control::RealEdit)
            ShowReal(edit, m_real[s.value]);
        else if (edit)
            edit->setText(QString::number(m_int[s.value]));
    }
}

void DescriptionDlg::accept()
{
    for (const Slot& s : m_slots) {
        // A disabled edit keeps its value as it came.
        auto* edit = qobject_cast<QLineEdit*>(s.control);
        if (!edit || !edit->isEnabled())
            continue;
        const bool ok = s.kind == Control::RealEdit ? ReadRealEdit(edit, m_real[s.value], m_log)
                                                    : ReadIntegerEdit(edit, m_int[s.value], m_log);
        if (!ok)
            return;
    }
    QDialog::accept();
}

} // namespace dcs::diagram
