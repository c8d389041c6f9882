// The tip of the day dialog.
#include "graphic_editor/ui/tip_dlg.h"

#include "graphic_editor/doc/graphic_texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace dcs::graphics {

namespace {

// Bitmap 104: a light bulb.
QPixmap LightBulb()
{
    // Painted on white like the panel it sits on, so no square shows around the bulb. The fill
    // comes first because a new pixmap's contents are undefined.
    QPixmap pm(32, 32);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 100, 0), 1.2));
    p.setBrush(QColor(255, 235, 90));
    p.drawEllipse(QRectF(7, 2, 18, 18));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(11.5, 19, 9, 7));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(11.5, 21.5), QPointF(20.5, 21.5));
    p.drawLine(QPointF(11.5, 24), QPointF(20.5, 24));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(13.5, 26, 5, 3));
    return pm;
}

} // namespace

// m_tip is built from the file before the body runs, because the check box, the next button and
// the text below take their first state from it.
CTipDlg::CTipDlg(const std::filesystem::path& tipsFile, QWidget* parent) : QDialog(parent), m_tip(tipsFile)
{
    setObjectName("tipDialog");
    setWindowTitle(QString::fromUtf8(kTipDialogTitle));

    auto* panel = new QWidget(this);
    panel->setObjectName("tipPanel");
    // Without this the panel would not paint its palette's Window colour, and the white set below
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto* bulb = new QLabel(panel);
    bulb->setPixmap(LightBulb());
    auto* heading = new QLabel(QString::fromUtf8(kDidYouKnow), panel);
    heading->setObjectName("tipHeading");
    QFont bold = heading->font();
    bold.setBold(true);
    // Scales the label's own font, so the heading follows the application's font: 10 points become
    // 13.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    m_text = new QLabel(panel);
    m_text->setObjectName("tipText");
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setMinimumSize(300, 90);
    auto* top = new QHBoxLayout;
    top->addWidget(bulb, 0, Qt::AlignVCenter);
    top->addWidget(heading, 1, Qt::AlignVCenter);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(top);
    panelLayout->addWidget(m_text, 1);

    m_startup = new QCheckBox(QString::fromUtf8(kShowTipsAtStart), this);
    m_startup->setObjectName("tipStartup");
    m_startup->setChecked(m_tip.ShowAtStart());
    m_next = new QPushButton(QString::fromUtf8(kNextTip), this);
    m_next->setObjectName("tipNext");
    // Asked once, here; OnNextTip leaves the button's state as it is.
    m_next->setEnabled(m_tip.NextEnabled());
    auto* close = new QPushButton(QString::fromUtf8(kCloseTips), this);
    close->setObjectName("tipClose");
    close->setDefault(true);
    connect(m_next, &QPushButton::clicked, this, [this] { OnNextTip(); });
    // QDialog::accept is virtual, so the click runs CTipDlg::accept and the check box is read
    // before the dialog closes.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_startup);
    bottom->addStretch(1);
    bottom->addWidget(m_next);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(bottom);
    m_text->setText(QString::fromStdString(m_tip.Text()));
}

void CTipDlg::OnNextTip()
{
    // Next has to come first: Text gives the tip that m_tip stands at.
    m_tip.Next();
    m_text->setText(QString::fromStdString(m_tip.Text()));
}

void CTipDlg::accept()
{
    // The box goes to m_tip first, while the dialog is still open; QDialog::accept then hides it
    // and ends exec.
    m_tip.Close(m_startup->isChecked());
    QDialog::accept();
}

} // namespace dcs::graphics
