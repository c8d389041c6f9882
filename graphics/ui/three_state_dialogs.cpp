// Dialogs 237, 210, 232 and 162.
#include "graphics/ui/three_state_dialogs.h"

#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/digital_link_dialogs.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Four dialogs that tie a drawing object to database points and to the bitmaps, colours or
// condition shown for their states. Each constructor builds its rows from the caller's data, which
// it keeps by reference, and each accept() reads the widgets back into it before closing, so the
// data must outlive the dialog. The point filters are the exception: constructors write them into
// the data at once, before the browse rows are made. The order of the states differs between the
// dialogs, so indices cannot be carried from one to another.
CThreeStateBitmapDlg::CThreeStateBitmapDlg(ThreeStateBitmapDlgData& data, const PointDatabase& db,
                                           const BitmapFileChooser& chooseBitmap, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle("三位开关量状态切换");
    auto* layout = new QVBoxLayout(this);
    data.openBrowse.kindFilter = kind_filter::Digital;
    data.closedBrowse.kindFilter = kind_filter::Digital;
    m_open = new BrowseRow("阀门开量：", data.openTag, data.openBrowse, db, this);
    m_open->setIds(0, 1513, 1515);
    m_closed = new BrowseRow("阀门关量：", data.closedTag, data.closedBrowse, db, this);
    m_closed->setIds(0, 1514, 1516);
    m_open->button()->setText("？");
    m_closed->button()->setText("？");
    layout->addLayout(m_open);
    layout->addLayout(m_closed);
    auto* states = new QGroupBox("状态选择", this);
    auto* rows = new QVBoxLayout(states);
    struct Row {
        const char* label;
        std::size_t index;
        int edit, button;
    };
    // The rows run from 1 1 down to 0 0, but each is stored under its label read as a binary
    // number: 1 0 is index 2 and 0 1 is index 1. Bitmaps are therefore found by state and not by
    // their place on screen.
    for (const Row& r : {Row{"1 1", 3, 1475, 1483}, Row{"1 0", 2, 1474, 1484}, Row{"0 1", 1, 1517, 1485},
                         Row{"0 0", 0, 1518, 1487}}) {
        m_bitmaps[r.index] = new BitmapRow(r.label, data.bitmaps[r.index], r.edit, r.button, chooseBitmap, states);
        rows->addLayout(m_bitmaps[r.index]);
    }
    layout->addWidget(states);
    layout->addWidget(MakeOkCancel(this));
}

void CThreeStateBitmapDlg::accept()
{
    m_data.openTag = m_open->edit()->text().toStdString();
    m_data.closedTag = m_closed->edit()->text().toStdString();
    // The rows already sit at their state index, so a plain copy by index is right despite the
    // reversed display order.
    for (std::size_t i = 0; i < 4; ++i)
        m_data.bitmaps[i] = m_bitmaps[i]->name();
    QDialog::accept();
}

CThreeStateLinkDlg::CThreeStateLinkDlg(ThreeStateLinkDlgData& data, const DialogServices& services,
                                       const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle("三位开关：");
    auto* layout = new QVBoxLayout(this);
    data.browse1.kindFilter = kind_filter::All;
    data.browse2.kindFilter = kind_filter::All;
    m_link1 = new BrowseRow("连接1：", data.tag1, data.browse1, db, this);
    m_link1->setIds(0, 1419, 1420);
    m_link2 = new BrowseRow("连接2", data.tag2, data.browse2, db, this);
    m_link2->setIds(0, 1421, 1422);
    // The tags cannot be typed in this dialog; they are to come from the browse buttons.
    m_link1->edit()->setEnabled(false);
    m_link2->edit()->setEnabled(false);
    layout->addLayout(m_link1);
    layout->addLayout(m_link2);
    auto* colours = new QGroupBox("颜色选择：", this);
    auto* grid = new QGridLayout(colours);
    const char* labels[] = {"1 1", "1 0", "0 1", "0 0"};
    // Here the index follows the display order: 1 1 is colour 0 and 0 0 is colour 3, the reverse
    // of the bitmap dialog above.
    for (std::size_t i = 0; i < 4; ++i) {
        const int column = static_cast<int>(i);
        grid->addWidget(new QLabel(labels[i], colours), 0, column, Qt::AlignHCenter);
        m_swatches[i] = new ColourSwatch(QString("swatch%1").arg(column), services, colours);
        m_swatches[i]->setColour(data.colours[i]);
        m_swatches[i]->setFixedSize(40, 20);
        grid->addWidget(m_swatches[i], 1, column, Qt::AlignHCenter);
    }
    layout->addWidget(colours);
    layout->addWidget(MakeOkCancel(this));
}

void CThreeStateLinkDlg::accept()
{
    for (std::size_t i = 0; i < 4; ++i)
        m_data.colours[i] = m_swatches[i]->colour();
    // Disabling an edit only blocks typing; its text can still be read.
    m_data.tag1 = m_link1->edit()->text().toStdString();
    m_data.tag2 = m_link2->edit()->text().toStdString();
    QDialog::accept();
}

CValveStateDlg::CValveStateDlg(ValveStateDlgData& data, const PointDatabase& db,
                               const BitmapFileChooser& chooseBitmap, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle("阀门状态");
    auto* layout = new QVBoxLayout(this);
    // Mode 0 limits browsing to analog points and mode 1 to digital ones; with another mode the
    // filter stays as the caller set it.
    if (data.kindMode == 0)
        data.browse.kindFilter = kind_filter::Analog;
    else if (data.kindMode == 1)
        data.browse.kindFilter = kind_filter::Digital;
    m_point = new BrowseRow("连接变量", data.tag, data.browse, db, this);
    m_point->setIds(1258, 1469, 1485);
    m_point->edit()->setEnabled(false);
    layout->addLayout(m_point);
    struct Row {
        const char* label;
        int edit, button;
    };
    // The place in this table is the index into the bitmaps: 0 open, 1 closed, 2 in between, 3
    // fault. Reordering the rows would attach stored bitmaps to other states.
    const Row rows[] = {{"开状态( > 95% )", 1475, 1481},
                        {"关状态( < 5% )", 1470, 1482},
                        {"中间位状态( >= 5% && <= 95%)", 1471, 1483},
                        {"故障状态( < 5% && > 95% )", 1472, 1484}};
    for (std::size_t i = 0; i < 4; ++i) {
        layout->addWidget(new QLabel(rows[i].label, this));
        m_bitmaps[i] = new BitmapRow({}, data.bitmaps[i], rows[i].edit, rows[i].button, chooseBitmap, this);
        layout->addLayout(m_bitmaps[i]);
    }
    auto* buttons = MakeOkCancel(this);
    // The shared button row is found by object name and relabelled for this dialog. The result is
    // used without a null test, so the name must stay ok.
    buttons->findChild<QPushButton*>("ok")->setText("确认");
    layout->addWidget(buttons);
}

void CValveStateDlg::accept()
{
    m_data.tag = m_point->edit()->text().toStdString();
    for (std::size_t i = 0; i < 4; ++i)
        m_data.bitmaps[i] = m_bitmaps[i]->name();
    QDialog::accept();
}

CVisibleDlg::CVisibleDlg(VisibleDlgData& data, const DialogServices& services, const PointDatabase& db,
                         QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    setWindowTitle("可见属性:");
    auto* layout = new QVBoxLayout(this);
    data.browse.kindFilter = kind_filter::Analog;
    m_point = new BrowseRow("连接变量:", data.tag, data.browse, db, this);
    m_point->setIds(1258, 1207, 1208);
    layout->addLayout(m_point);
    auto* condition = new QGroupBox("条件:", this);
    auto* row = new QVBoxLayout(condition);
    m_condition = new ChoiceRow("condition", {">", "<", "=", "报警未确认"}, Qt::Horizontal, condition);
    // The numbers are listed in the order of the choices, so a choice added or moved above needs
    // the same change here.
    NameChoices(m_condition, {1062, 1063, 1064, 1430});
    m_condition->setValue(data.condition);
    row->addWidget(m_condition);
    layout->addWidget(condition);
    auto* threshold = new QHBoxLayout;
    threshold->addWidget(new QLabel("阈值:", this));
    m_threshold = MakeEdit("c1065", this, 90);
    ShowNumber(m_threshold, data.threshold);
    threshold->addWidget(m_threshold);
    threshold->addStretch();
    layout->addLayout(threshold);
    layout->addWidget(MakeOkCancel(this));
}

void CVisibleDlg::accept()
{
    // The threshold is read first because it is the one entry that can be refused; nothing has
    // been stored by then, so the data never ends up half updated.
    const auto threshold = ReadNumber(m_threshold, m_services);
    if (!threshold)
        return;
    m_data.threshold = *threshold;
    // When no condition is selected, the one already stored is kept.
    m_data.condition = m_condition->valueOr(m_data.condition);
    m_data.tag = m_point->edit()->text().toStdString();
    QDialog::accept();
}

} // namespace dcs::graphics::ui
