// The texts, fills and column widths of the link's list.
#include "simulator/veldix/core/list_rows.h"

#include <algorithm>

namespace dcs::veldix {

// Supplies the fixed texts, colours and column widths of the list, without any state of its own.
// One relation record goes in and its row texts or fill come out; the widths follow from the total
// width and the header widths. The column order here is shared by RelationRowTexts and
// ColumnWidths, so a change of order must be made in all three.
const std::array<const char*, kListColumns> kColumnHeaders = {
    "序号", "模型侧变量类型", "模型侧变量名", "数据传送方向", "DCS侧变量名", "DCS侧变量类型", "所在站", "当前值", "注释"};

// These colours repeat the backgrounds in RelationRowFill and must be changed together with them.
const std::array<LegendRow, 6> kLegendRows = {{
    {"DCS->仿真机模拟量连接", {255, 196, 196}},
    {"DCS->仿真机数字量连接", {196, 255, 196}},
    {"仿真机->DCS模拟量连接", {196, 196, 255}},
    {"仿真机->DCS数字量连接", {196, 255, 255}},
    {"仿真机－>DCS特殊标志", {255, 255, 196}},
    {"无效连接", {250, 250, 250}},
}};

namespace {

const char* simKindText(char kind)
{
    switch (kind) {
    case 'A': return "AO";
    case 'D': return "DO";
    case 'a': return "AI";
    case 'd': return "DI";
    default: return "";
    }
}

std::string dcsKindText(const RelationRecord& e)
{
    switch (e.DcsKind) {
    case 'A': return "AO";
    case 'D': return "DO";
    case 'a': return "AI";
    case 'd': return "DI";
    case 'r': return "RT";
    case 't': return "TC";
    case 'n': {
        static const char* const commands[] = {"CMD_RUN", "CMD_INIT", "CMD_SNAP", "CMD_COM", "CMD_DSN", "CMD_DIN"};
        // For kind 'n' the index selects a command name: 4 gives CMD_DSN, while 6 or a negative
        // index gives CMD_NULL.
        return e.SimIndex >= 0 && e.SimIndex < 6 ? commands[e.SimIndex] : "CMD_NULL";
    }
    default: return "ERRORTYPE";
    }
}

} // namespace

std::array<std::string, kListColumns> RelationRowTexts(const RelationRecord& e, int row)
{
    std::string direction;
    if (e.SimKind == 'a' || e.SimKind == 'd')
        direction = "W8DCS->Hoza";
    else if (e.SimKind == 'A' || e.SimKind == 'D')
        direction = "Hoza->W8DCS";
    // The eighth text, the current value, is left empty here.
    return {std::to_string(row), simKindText(e.SimKind), e.SimName, direction, e.DcsName, dcsKindText(e),
            std::to_string(e.Station), std::string(), e.Note};
}

RowFill RelationRowFill(const RelationRecord& e)
{
    // Validity is tested first, so an invalid command record is grey, and 'n' comes before SimKind
    // so that a command keeps its own colour.
    if (e.Valid == 0)
        return {{250, 250, 250}, {60, 60, 60}};
    if (e.DcsKind == 'n')
        return {{255, 255, 196}, {60, 60, 0}};
    switch (e.SimKind) {
    case 'a': return {{255, 196, 196}, {60, 0, 0}};
    case 'd': return {{196, 255, 196}, {0, 60, 0}};
    case 'A': return {{196, 196, 255}, {0, 0, 60}};
    case 'D': return {{196, 255, 255}, {0, 60, 60}};
    default: return {{255, 255, 255}, {60, 60, 60}};
    }
}

std::array<int, kListColumns> ColumnWidths(int w, const std::array<int, kListColumns>& header)
{
    std::array<int, kListColumns> widths{w / 24, w / 16, w / 8, w / 8, w / 8, w / 16, w / 16, w / 16, 0};
    int used = 0;
    for (int c = 0; c < kListColumns - 1; ++c)
        used += widths[static_cast<std::size_t>(c)];
    // The last column takes what is left, rounding included: w = 1000 uses 664 for the first eight
    // and leaves 336.
    widths[kListColumns - 1] = w - used;
    for (std::size_t c = 0; c < widths.size(); ++c)
        widths[c] = std::max(widths[c], header[c] * 3 / 2);
    return widths;
}

} // namespace dcs::veldix
