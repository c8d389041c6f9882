// The link's small dialogs.
#include "simulator/veldix/ui/veldix_dialogs.h"

#include "simulator/messages/qt/message_list_lines.h"
#include "simulator/veldix/core/list_rows.h"
#include "simulator/veldix/ui/qt_colour.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::veldix {

// Builds the link's secondary windows in two ways: the message list and the about box leave their
// child widgets to a layout, while the legend and the progress window draw in paintEvent. The
// legend paints from the constant table kLegendRows, the progress window from the stations last
// handed to setStations, which stores them and requests a repaint. The progress bar belongs to no
// layout, so resizeEvent places it by hand.
CCommInfoDlg::CCommInfoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("dialog130");
    setWindowTitle(QString::fromUtf8(kCaption));
    setModal(false);
    m_list = new QListWidget(this);
    m_list->setObjectName("list1018");
    // Each line is as wide as its own text (with one size for all, the last line's would cut every
    // longer line before it).
    m_list->setUniformItemSizes(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list);
    resize(520, 360);
}

void CCommInfoDlg::AddLines(const QStringList& lines)
{
    QStringList cut;
    cut.reserve(lines.size());
    for (const QString& line : lines)
        cut << line.left(kMaxLineLength);
    simulator::AppendMessageLines(*m_list, cut, kMaxLines);
}

void CCommInfoDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps QDialog's own close handling out, so the object and its lines
    // remain for the next show().
    event->ignore();
    hide();
}

// Escape arrives here and not in closeEvent, so both are overridden. As done() is not called, no
// finished or rejected signal follows.
void CCommInfoDlg::reject() { hide(); }

CColourLegendDlg::CColourLegendDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("dialog134");
    setWindowTitle(QString::fromUtf8(kCaption));
    resize(340, 240);
}

void CColourLegendDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect area = rect().adjusted(5, 5, -5, -5);
    const int rows = static_cast<int>(kLegendRows.size());
    // Whole-pixel division: what is left of the height after the last row stays unpainted at the
    // bottom.
    const int rowHeight = area.height() / rows;
    const int middle = area.left() + area.width() / 2;
    for (int i = 0; i < rows; ++i) {
        const QRect row(area.left(), area.top() + i * rowHeight, area.width(), rowHeight);
        const QRect text(row.left(), row.top(), middle - row.left(), row.height());
        // QRect::right() is left + width - 1, hence the + 1: in a window 340 wide the text takes x
        // 5 to 169 and the colour 170 to 334.
        const QRect colour(middle, row.top(), row.right() - middle + 1, row.height());
        p.fillRect(text, qcolour(kLegendTextFill));
        p.fillRect(colour, qcolour(kLegendRows[static_cast<std::size_t>(i)].colour));
        p.setPen(Qt::black);
        // Outlines come after both fills because drawRect reaches one pixel past the right and
        // bottom edges: the text's right line lies on the colour's first column.
        p.drawRect(text);
        p.drawRect(colour);
        p.drawText(text, Qt::AlignCenter, QString::fromUtf8(kLegendRows[static_cast<std::size_t>(i)].text));
    }
}

CProgressDlg::CProgressDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("dialog131");
    setWindowTitle(QString::fromUtf8("处理数据中..."));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName("progress");
    m_bar->setTextVisible(false);
    resize(420, kBarTop + kBarHeight + 10 + kSquare + 10);
}

void CProgressDlg::resizeEvent(QResizeEvent*)
{
    // The bar fills the width above the squares.
    m_bar->setGeometry(10, kBarTop, width() - 20, kBarHeight);
}

void CProgressDlg::setStations(std::vector<StationSquare> stations)
{
    m_stations = std::move(stations);
    // Counted from m_stations, as the argument has been moved from. Twelve stations need 12 + 12 *
    // 34 = 420, the initial width; thirteen need 454 and widen the window, which is not narrowed
    // again here.
    const int needed = 12 + static_cast<int>(m_stations.size()) * (kSquare + 4);
    if (width() < needed)
        resize(needed, height());
    update();
}

QRect CProgressDlg::squareRect(int i) const
{
    // Index 2 gives x = 10 + 2 * 34 = 78 and y = 42; i is not checked against the stations.
    return QRect(10 + i * (kSquare + 4), kBarTop + kBarHeight + 10, kSquare, kSquare);
}

void CProgressDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        const QRect r = squareRect(static_cast<int>(i));
        p.fillRect(r, m_stations[i].online ? QColor(0, 255, 0) : QColor(255, 0, 0));
        p.setPen(Qt::black);
        // One pixel smaller, so that the outline stays inside the filled square.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawText(r, Qt::AlignCenter, QString::number(m_stations[i].station));
    }
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("dialog100");
    setWindowTitle(QString::fromUtf8(kCaption));
    auto* text = new QLabel(QString::fromUtf8(kText), this);
    text->setObjectName("aboutText");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
}

} // namespace dcs::veldix
