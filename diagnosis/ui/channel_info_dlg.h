// The channel table of a card (133, "通道信息:"): its points with names, descriptions, addresses,
// quality and values, filled once at opening; the values read "超时" while the station is silent.
#pragma once

#include "diagnosis/model/probex_channels.h"

#include <QDialog>

#include <functional>
#include <vector>

namespace dcs::diagnosis {

class CChannelInfoDlg : public QDialog {
public:
    // `stationOnline` is asked at every paint.
    CChannelInfoDlg(std::vector<ChannelRow> rows, std::int32_t cardKey, std::function<bool()> stationOnline,
                    QWidget* parent = nullptr);

    const std::vector<ChannelRow>& Rows() const { return m_rows; }
    // The drawing, in the dialog's pixel coordinates.
    void OnPaint(QPainter& painter) const;

private:
    std::vector<ChannelRow> m_rows;
    std::int32_t m_cardKey;
    std::function<bool()> m_stationOnline;
};

} // namespace dcs::diagnosis
