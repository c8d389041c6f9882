// The layout rule of the editor's drawing tool box (CDrawToolBox, "工具箱"): its buttons form rows of
// a column count, 2 when the box is made and 4 as the main frame sets it. The tool bar widget asks
// this rule which buttons end a row.
#pragma once

namespace dcs::graphics {

class DrawToolBoxLayout {
public:
    static constexpr int kInitialColumns = 2;
    static constexpr int kFrameColumns = 4;

    void SetColumns(int columns) { m_columns = columns; }
    int Columns() const { return m_columns; }
    // Whether button i (from 0) ends a row: i + 1 is a multiple of the column count. A count
    // below 1 ends no row.
    bool WrapsAfter(int button) const { return m_columns >= 1 && (button + 1) % m_columns == 0; }

private:
    int m_columns = kInitialColumns;
};

} // namespace dcs::graphics
