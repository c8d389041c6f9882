// The channel table.
#include "diagnosis/ui/channel_info_dlg.h"

#include "diagnosis/model/probex_drawing.h"
#include "diagnosis/ui/dialog_canvas.h"
#include "diagnosis/ui/probex_texts.h"
#include "platform/draw/qt/painter_context.h"

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

#include <cstdio>

namespace dcs::diagnosis {

// Shows a fixed set of channel rows as a painted table. The constructor takes over the rows and
// builds the frame, the canvas and the buttons; the canvas then calls OnPaint at each repaint. The
// rows do not change after opening, so only the online answer can alter the picture.
CChannelInfoDlg::CChannelInfoDlg(std::vector<ChannelRow> rows, std::int32_t cardKey,
                                 std::function<bool()> stationOnline, QWidget* parent)
    : QDialog(parent), m_rows(std::move(rows)), m_cardKey(cardKey), m_stationOnline(std::move(stationOnline))
{
    if (m_rows.size() > kChannelRows)
        m_rows.resize(kChannelRows);
    setObjectName("CChannelInfoDlg");
    setWindowTitle(QText("通道信息:"));
    setFixedSize(560, 450);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("channelFrame");
    frame->setGeometry(8, 4, 544, 406);
    // The canvas copies the dialog's size, so setFixedSize has to come first. Qt stacks later
    // siblings on top, which puts it above the frame and below the buttons.
    new DialogCanvas(*this, "channelCanvas", [this](QPainter& painter) { OnPaint(painter); });
    auto* ok = new QPushButton(QText("确定"), this);
    ok->setObjectName("IDOK");
    ok->setGeometry(370, 416, 80, 26);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QText("取消"), this);
    cancel->setObjectName("IDCANCEL");
    cancel->setGeometry(465, 416, 80, 26);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CChannelInfoDlg::OnPaint(QPainter& painter) const
{
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    dc.SetFont("Arial", 16);
    dc.SetBackground(true, kTextBackground);
    dc.SetTextColor(kDefaultText);
    const std::pair<int, const char*> heads[] = {{20, "点名"}, {80, "点描述"}, {320, "地址"}, {360, "状态"}, {400, "当前值"}};
    for (const auto& [x, text] : heads)
        dc.Text(x, 15, text);
    // Asked once per paint, so the rows agree with each other. With no function given, the station
    // counts as online.
    const bool online = !m_stationOnline || m_stationOnline();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const ChannelRow& row = m_rows[i];
        // Row 0 is at 40 and row 16 at 360; a row 18 would be at 400, past the card line at 390.
        const int y = 40 + 20 * static_cast<int>(i);
        dc.Text(20, y, row.name);
        dc.Text(80, y, row.description);
        dc.Text(325, y, std::to_string(row.address));
        dc.Text(365, y, row.bad == 0 ? "好" : "坏");
        dc.Text(405, y, ChannelValueText(row, online));
    }
    char key[32];
    // Hexadecimal without a prefix: key 0x201 reads "201".
    std::snprintf(key, sizeof key, "%x", static_cast<unsigned>(m_cardKey));
    dc.Text(25, 390, std::string("该卡件的通道为: ") + key);
}

} // namespace dcs::diagnosis
