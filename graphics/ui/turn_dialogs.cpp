// The turn angle and rounded-rectangle dialogs.
#include "graphics/ui/turn_dialogs.h"

#include "graphics/model/style_choosers.h"
#include "graphics/model/value_checks.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"
#include "platform/draw/qt/painter_context.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Two small dialogs that hold their result in a member for the caller to read after exec(), one a
// choice of three angles, the other a corner ratio with a live sample. In the second, typing goes
// through textChanged(), which takes a valid number into m_roundness and asks for a repaint, and
// paintEvent() draws from that member alone. A refused text therefore leaves the sample at the
// last valid ratio.
CRotateAngleDlg::CRotateAngleDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("旋转角度");
    auto* layout = new QVBoxLayout(this);
    m_buttons = new ChoiceRow("angle", {"90度", "180度", "270度"}, Qt::Vertical, this);
    m_buttons->setValue(-1);
    layout->addWidget(m_buttons);
    layout->addWidget(MakeOkCancel(this));
}

void CRotateAngleDlg::accept()
{
    m_choice = m_buttons->value();
    QDialog::accept();
}

CRoundRectDlg::CRoundRectDlg(const DialogServices& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_roundness(kInitialRoundness)
{
    setWindowTitle("圆角矩形特性:");
    // The children are placed by fixed coordinates without a layout, so they would not follow a
    // resize.
    setFixedSize(300, 190);
    auto* prompt = new QLabel("请输入圆角矩形的圆角比例δ:", this);
    prompt->setGeometry(12, 12, 200, 20);
    m_edit = MakeEdit("roundness", this, 80);
    m_edit->move(12, 40);
    auto* range = new QLabel("(0<δ<2)", this);
    range->setGeometry(100, 40, 80, m_edit->sizeHint().height());
    auto* buttons = MakeOkCancel(this, Qt::Vertical);
    buttons->setGeometry(210, 12, 78, 70);
    ShowNumber(m_edit, m_roundness);
    // textEdited reports only the user's typing, so setting the text from code starts no check.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { textChanged(); });
}

void CRoundRectDlg::textChanged()
{
    // An emptied edit waits for the next figure; any other text is checked at once.
    if (m_edit->text().trimmed().isEmpty())
        return;
    const auto checked = CheckNumberInRange(m_edit->text().toStdString(), 0.0, kLargestRoundness);
    if (!checked.value) {
        if (m_services.refuse)
            m_services.refuse(this, checked.message);
        return;
    }
    m_roundness = *checked.value;
    update(); // the sample with the new corners
}

void CRoundRectDlg::accept()
{
    // Read again because textChanged() lets an emptied edit pass; without a number the dialog
    // stays open and m_roundness keeps its value.
    const auto roundness = ReadNumberInRange(m_edit, 0.0, kLargestRoundness, m_services);
    if (!roundness)
        return;
    m_roundness = *roundness;
    QDialog::accept();
}

void CRoundRectDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    DrawRoundnessPreview(dc, static_cast<float>(m_roundness));
}

} // namespace dcs::graphics::ui
