// CMainSplitterWnd, the main frame's splitter of three columns, any of which can be hidden and
// shown again: a hidden column takes no room, the last shown column takes what the others leave,
// and a column shown again comes back at its place with the width it had.
#pragma once

#include <QSplitter>

#include <array>

namespace dcs::simulator {

class CMainSplitterWnd : public QSplitter {
public:
    static constexpr int kColumns = 3;

    explicit CMainSplitterWnd(QWidget* parent = nullptr);

    void HideColumn(int column);
    void ShowColumn(int column);
    bool columnHidden(int column) const { return m_hidden.at(static_cast<std::size_t>(column)); }
    int hiddenCount() const { return m_nHidden; }

    // The columns' widths (0 for a hidden one); the last shown column takes the rest of the room.
    void setColumnWidths(const std::array<int, kColumns>& widths);

private:
    // Lays the shown columns out at their widths, the last one taking the rest.
    void layOut(std::array<int, kColumns> widths);
    int room() const;

    std::array<bool, kColumns> m_hidden{};
    std::array<int, kColumns> m_savedWidth{};
    int m_nHidden = 0;
};

} // namespace dcs::simulator
