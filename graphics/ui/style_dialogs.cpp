// The line-width, dash-pattern and fill-style dialogs.
#include "graphics/ui/style_dialogs.h"

#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"
#include "platform/draw/qt/painter_context.h"

#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Three small dialogs let the user pick a line width, a dash pattern or a fill style. Each opens
// on the caller's present choice and copies its widgets into a result member in accept(), so the
// accessors give the new choice after OK and the starting value after Cancel. The fill dialog
// alone can refuse OK, when its level count is out of range.
CLineTypeDlg::CLineTypeDlg(int selectedIndex, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("选择线型:");
    auto* layout = new QVBoxLayout(this);
    m_list = new CLineStyleCombo(selectedIndex, this);
    m_list->setMinimumWidth(180);
    layout->addWidget(m_list);
    layout->addWidget(MakeOkCancel(this));
}

void CLineTypeDlg::accept()
{
    // Until this runs the result stays kNoChoice, whatever index the dialog was opened with.
    m_result = m_list->UpdateSelection();
    QDialog::accept();
}

namespace {
// Rows of the dash samples: each beside its radio button.
constexpr int kDashRows[4] = {35, 77, 117, 160};
} // namespace

CDashLineDlg::CDashLineDlg(int dashKind, QWidget* parent) : QDialog(parent), m_dashKind(dashKind)
{
    setWindowTitle("点画线类型：");
    // Buttons and samples stand at fixed coordinates without a layout, so the size must not
    // change.
    setFixedSize(350, 200);
    m_choice = new ChoiceRow("dashKind", {"Dash", "Dot", "DashDot", "DashDotDot"}, Qt::Vertical, this);
    for (int i = 0; i < 4; ++i) {
        QRadioButton* b = m_choice->button(i);
        // Taking the buttons out of the choice row lets them be placed by hand and stay visible
        // when the row is hidden. The row still sets and reads them.
        b->setParent(this);
        const int h = b->sizeHint().height();
        // Centres the button on its sample's row: with height 20, row 35 gives a top of 25.
        b->setGeometry(20, kDashRows[i] - h / 2, 120, h);
    }
    m_choice->hide();
    m_choice->setValue(dashKind);
    auto* buttons = MakeOkCancel(this, Qt::Vertical);
    buttons->setGeometry(255, 20, 80, 70);
}

void CDashLineDlg::accept()
{
    m_dashKind = m_choice->value();
    QDialog::accept();
}

// Draws the samples straight onto the dialog at scale 1, so kDashRows must agree with the rows
// DrawDashPreview uses.
void CDashLineDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    DrawDashPreview(dc);
}

// OpenFillStyleDialog supplies the starting levels and direction, which the widgets then show.
CFillStyleDlg::CFillStyleDlg(int entry, const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_choice(OpenFillStyleDialog(entry))
{
    setWindowTitle("选择填充样式");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_list = new CFillStyleCombo(entry, this);
    m_list->setMinimumWidth(180);
    form->addRow(m_list);
    m_levels = MakeEdit("levels", this);
    ShowInteger(m_levels, m_choice.levels);
    form->addRow("填充层次：", m_levels);
    m_direction = new ChoiceRow("direction", {"水平", "垂直"}, Qt::Horizontal, this);
    m_direction->setValue(m_choice.direction);
    form->addRow("填充方向：", m_direction);
    layout->addLayout(form);
    layout->addWidget(MakeOkCancel(this));
}

void CFillStyleDlg::accept()
{
    // The levels are checked before m_choice is touched, so a refusal changes nothing and leaves
    // the dialog open.
    const auto levels = ReadIntegerInRange(m_levels, kFewestFillLevels, kMostFillLevels, m_services);
    if (!levels)
        return;
    m_choice.levels = *levels;
    m_choice.direction = m_direction->value();
    m_choice.entry = m_list->UpdateSelection();
    QDialog::accept();
}

} // namespace dcs::graphics::ui
