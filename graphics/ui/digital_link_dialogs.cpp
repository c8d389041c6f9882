// Dialogs 189, 180, 181, 190 and 238.
#include "graphics/ui/digital_link_dialogs.h"

#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Builds the settings dialogs of digital and move links and copies their controls into the owner's
// data on OK. Each dialog's constructor first sets the kind filter in data.browse, then hands that
// state to its point row; the filter is written at once and so remains after Cancel. The accept
// methods read the controls back and close, and only the move dialog can refuse its values.
void NameChoices(ChoiceRow* row, std::initializer_list<int> ids)
{
    int value = 0;
    // Ids are matched to buttons by position, so the row needs at least as many buttons as there
    // are ids. With {1244, 1245, 1430}, button 2 is named "c1430".
    for (int id : ids)
        row->button(value++)->setObjectName(QString("c%1").arg(id));
}

CDigitalLinkDlg::CDigitalLinkDlg(DigitalLinkDlgData& data, const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle("开关量连接：");
    auto* layout = new QVBoxLayout(this);
    m_condition = new ChoiceRow("condition", {"0值时有效", "1值时有效", "报警未确认有效"}, Qt::Vertical, this);
    NameChoices(m_condition, {1244, 1245, 1430});
    m_condition->setValue(data.condition);
    layout->addWidget(m_condition);
    // Set before the row is made, so that the row starts out with the digital filter.
    data.browse.kindFilter = kind_filter::Digital;
    m_point = new BrowseRow("连接变量名：", data.tag, data.browse, db, this);
    m_point->setIds(1258, 1207, 1208);
    layout->addLayout(m_point);
    layout->addWidget(MakeOkCancel(this));
    // For a packed point the row is only hidden, not left out, because accept still reads its
    // edit. Hiding button 2 leaves the conditions 0 and 1 to choose from.
    if (data.mode == link_kind::Packed) {
        m_point->label()->hide();
        m_point->edit()->hide();
        m_point->button()->hide();
        m_condition->button(2)->hide();
    }
}

void CDigitalLinkDlg::accept()
{
    // The stored condition is the fallback when no button is chosen.
    m_data.condition = m_condition->valueOr(m_data.condition);
    m_data.tag = m_point->edit()->text().toStdString();
    QDialog::accept();
}

// Shared body of the foreground and background dialogs; kind selects the title and whether a
// packed link hides the point row. The constructor is protected, so callers go through the two
// derived classes.
DigitalColourDlg::DigitalColourDlg(Kind kind, DigitalColourDlgData& data, const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle(kind == Kind::Fore ? "开关量前景色：" : "开关量背景颜色：");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The combos are opened by index; the stored colour values are not used to fill them.
    m_colour1 = new CColorComboBox(data.index1, this);
    m_colour1->setObjectName("c1170");
    m_colour0 = new CColorComboBox(data.index0, this);
    m_colour0->setObjectName("c1171");
    grid->addWidget(new QLabel("1值颜色：", this), 0, 0);
    grid->addWidget(m_colour1, 0, 1);
    grid->addWidget(new QLabel("0值颜色：", this), 1, 0);
    grid->addWidget(m_colour0, 1, 1);
    layout->addLayout(grid);
    data.browse.kindFilter = kind_filter::Digital;
    m_point = new BrowseRow("连接变量：", data.tag, data.browse, db, this);
    m_point->setIds(1258, 1207, 1208);
    layout->addLayout(m_point);
    layout->addWidget(MakeOkCancel(this));
    // Only the background dialog looks at linkKind; the foreground dialog shows its point row for
    // every link kind.
    if (kind == Kind::Back && data.linkKind == link_kind::Packed) {
        m_point->label()->hide();
        m_point->edit()->hide();
        m_point->button()->hide();
    }
}

void DigitalColourDlg::accept()
{
    // Colour and index are read from the same combo, so that each stored pair describes one
    // choice.
    m_data.colour0 = m_colour0->GetSelectedColor();
    m_data.index0 = m_colour0->GetSelectedIndex();
    m_data.colour1 = m_colour1->GetSelectedColor();
    m_data.index1 = m_colour1->GetSelectedIndex();
    m_data.tag = m_point->edit()->text().toStdString();
    QDialog::accept();
}

CMoveDlg::CMoveDlg(MoveDlgData& data, const DialogServices& services, const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services)
{
    setWindowTitle("移动：");
    auto* layout = new QVBoxLayout(this);
    // A move follows a value between a minimum and a maximum, so the row is limited to analog
    // points.
    data.browse.kindFilter = kind_filter::Analog;
    m_point = new BrowseRow("连接变量：", data.tag, data.browse, db, this);
    m_point->setIds(1258, 1207, 1208);
    layout->addLayout(m_point);
    auto* grid = new QGridLayout;
    m_max = MakeEdit("c1223", this, 90);
    ShowNumber(m_max, data.maximum);
    m_min = MakeEdit("c1222", this, 90);
    ShowNumber(m_min, data.minimum);
    m_travel = MakeEdit("c1251", this, 90);
    ShowInteger(m_travel, data.travel);
    grid->addWidget(new QLabel("最大值：", this), 0, 0);
    grid->addWidget(m_max, 0, 1);
    grid->addWidget(new QLabel("最小值：", this), 1, 0);
    grid->addWidget(m_min, 1, 1);
    grid->addWidget(new QLabel("最大移动距离：", this), 2, 0);
    grid->addWidget(m_travel, 2, 1);
    layout->addLayout(grid);
    m_direction = new ChoiceRow("direction", {"向右", "向左", "向上", "向下"}, Qt::Horizontal, this);
    // The buttons' order gives the stored direction: 0 right, 1 left, 2 up, 3 down.
    NameChoices(m_direction, {1247, 1248, 1249, 1250});
    m_direction->setValue(data.direction);
    layout->addWidget(m_direction);
    layout->addWidget(MakeOkCancel(this));
}

void CMoveDlg::accept()
{
    // All three numbers are read before anything is stored, so a refused one leaves m_data
    // unchanged and the dialog open. The services are passed along for telling the user.
    const auto range = ReadTravelRange(m_max, m_min, m_travel, kLargestMoveDistance, m_services);
    if (!range)
        return;
    m_data.maximum = range->maximum;
    m_data.minimum = range->minimum;
    m_data.travel = range->travel;
    m_data.direction = m_direction->valueOr(m_data.direction);
    m_data.tag = m_point->edit()->text().toStdString();
    QDialog::accept();
}

// Both bitmap rows get the same file chooser, and each starts with the name stored for its value
// of the point.
CDigitalBitmapDlg::CDigitalBitmapDlg(DigitalBitmapDlgData& data, const PointDatabase& db,
                                     const BitmapFileChooser& chooseBitmap, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle("开关量状态切换");
    auto* layout = new QVBoxLayout(this);
    data.browse.kindFilter = kind_filter::Digital;
    m_point = new BrowseRow("连接变量：", data.tag, data.browse, db, this);
    m_point->setIds(1258, 1207, 1208);
    layout->addLayout(m_point);
    m_bitmap0 = new BitmapRow("0", data.bitmap0, 1519, 1209, chooseBitmap, this);
    m_bitmap1 = new BitmapRow("1", data.bitmap1, 1520, 1210, chooseBitmap, this);
    layout->addLayout(m_bitmap0);
    layout->addLayout(m_bitmap1);
    layout->addWidget(MakeOkCancel(this));
}

// The names are taken as the rows hold them; nothing is checked here, so OK always closes the
// dialog.
void CDigitalBitmapDlg::accept()
{
    m_data.bitmap0 = m_bitmap0->name();
    m_data.bitmap1 = m_bitmap1->name();
    m_data.tag = m_point->edit()->text().toStdString();
    QDialog::accept();
}

} // namespace dcs::graphics::ui
