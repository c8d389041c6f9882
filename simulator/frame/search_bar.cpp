// The searches of the main frame's search tool bar.
#include "simulator/frame/search_bar.h"
#include "platform/text/text.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/points/find_point.h"

#include <algorithm>
#include <cctype>

namespace dcs::simulator {

// Runs the searches of the tool bar's boxes and selects the row they find. OnFindEnter adapts the
// text, remembers it in the box's history and passes it to one of four searches, which look
// through the lists or the point tables and report a miss to the log. FindNext works apart from
// these: it takes the typed text as it is, leaves the history alone and steps from the selected
// row.
bool SearchHistory::Remember(const std::string& text)
{
    if (std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end())
        return false;
    if (m_texts.size() >= kMaxTexts)
        m_texts.pop_back();
    m_texts.insert(m_texts.begin(), text);
    return true;
}

SearchBar::SearchBar(NexloEditing& editing, std::function<SimulatorTables()> simulatorTables, Log& log,
                     SearchHooks hooks)
    : m_editing(editing), m_tables(std::move(simulatorTables)), m_log(log), m_hooks(std::move(hooks))
{
}

std::string SearchBar::searchText(int box, const std::string& typed)
{
    if (box != cmd::kFindSimulatorPoint && box != cmd::kFindSimulatorRelation)
        return typed;
    std::string upper = typed;
    // Only the ASCII letters a to z change, so "fw_flow" becomes "FW_FLOW" while the bytes of
    // multi-byte UTF-8 characters stay intact.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool SearchBar::OnFindEnter(int box, const std::string& typed)
{
    const std::string text = searchText(box, typed);
    if (text.empty()) {
        m_log.message(box == cmd::kFindDescription ? kNoKeyword : kNoName);
        return false;
    }
    // Remembered before the search runs, so a text that finds nothing is in the history too.
    m_histories[box].Remember(text);
    switch (box) {
    case cmd::kFindDescription:
        return findDescription(text);
    case cmd::kFindDcsPoint:
        return findDcsPoint(text);
    case cmd::kFindSimulatorPoint:
        return findSimulatorPoint(text);
    case cmd::kFindDcsRelation:
        return findRelations(text, true);
    case cmd::kFindSimulatorRelation:
        return findRelations(text, false);
    default:
        return false;
    }
}

bool SearchBar::findDescription(const std::string& text)
{
    DcsPointList& list = m_editing.dcsPoints();
    // Enter starts at row 0 each time and stops at the first description containing the text,
    // compared with case; later matches are reached with FindNext.
    for (int r = 0; r < list.size(); ++r)
        if (list.text(r, DcsPointList::Description).find(text) != std::string::npos) {
            list.cursor().selectRow(r, Scroll::TopWhenHidden);
            return true;
        }
    m_log.message(kNoDescription);
    return false;
}

bool SearchBar::findDcsPoint(const std::string& text)
{
    const CNexloDoc& doc = m_editing.doc();
    const auto find = [&text](const auto& list) -> std::int32_t {
        for (const auto& p : list)
            if (p->m_tag == text)
                return p->m_pointNumber;
        // -1 stands for not found, so point number 0 still counts as a hit in the loop below.
        return -1;
    };
    // AO first: a name that is both an output and an input point shows the output.
    const std::pair<std::int32_t, int> found[] = {
        {find(doc.m_listAO), TypeAO}, {find(doc.m_listDO), TypeDO}, {find(doc.m_listAI), TypeAI},
        {find(doc.m_listDI), TypeDI}, {find(doc.m_listRT), TypeRT}, {find(doc.m_listTC), TypeTC},
    };
    for (const auto& [number, type] : found)
        if (number >= 0)
            return m_editing.dcsPoints().LocateDcsPoint(number, type);
    m_log.message(kNoDcsPoint);
    return false;
}

bool SearchBar::findSimulatorPoint(const std::string& text)
{
    const SimulatorTables tables = m_tables ? m_tables() : SimulatorTables{};
    // The table's raw names are compared as GBK bytes, so the UTF-8 text is converted once here
    // instead of converting each name.
    const std::string gbk = utf8ToGbk(text);
    const auto find = [&gbk](const SimulatorPointTable& table) -> std::int32_t {
        // Index 0 is not searched and count() is an exclusive bound: a count of 5 covers the
        // points 1 to 4. Undefined entries are skipped before their name is read.
        for (std::int32_t i = 1; i < table.count(); ++i)
            if (table.isDefined(i) && table.rawName(i) == gbk)
                return i;
        return -1;
    };
    const auto select = [this](const SimulatorPointTable& table, std::int32_t index, char type, int hiddenFilter) {
        // A list filtered to the other kind would not hold the row, so it is first switched to all
        // points. An analog point is hidden by filter 1 (digital only), a digital one by filter 0
        // (analog only).
        if (m_hooks.simulatorFilter && m_hooks.setSimulatorFilter && m_hooks.simulatorFilter() == hiddenFilter)
            m_hooks.setSimulatorFilter(cmd::kAllPoints);
        if (m_editing.simulatorPoints().SelectSimulatorPoint(index, type, table.name(index)))
            return true;
        m_log.message(kTableError);
        return false;
    };
    // Analog goes first, so a name present in both tables shows its analog point.
    if (const std::int32_t i = find(tables.analog); i > 0)
        return select(tables.analog, i, 'A', 1);
    if (const std::int32_t i = find(tables.digital); i > 0)
        return select(tables.digital, i, 'D', 0);
    m_log.message(kNoSimulatorPoint);
    return false;
}

bool SearchBar::findRelations(const std::string& text, bool dcs)
{
    const SimulatorTables tables = m_tables ? m_tables() : SimulatorTables{};
    char kind = kAnyKind;
    CObject* record = nullptr;
    std::int32_t number = -1;
    // Only whether the point exists matters here; kind, record and number are not used afterwards.
    // The question comes up only for a point that is not found, because the relation list may
    // still name it, and any answer but Yes ends the search.
    if (!FindPoint(m_editing.doc(), tables, text, dcs ? kDcsSide : kSimulatorSide, kind, record, number) &&
        m_log.Ask(Message{dcs ? kAskDcsRelations : kAskSimulatorRelations, {}, MessageKind::Question},
                  Buttons::YesNo) != Answer::Yes)
        return false;
    RelationList& list = m_editing.relations();
    const int column = dcs ? RelationList::DcsName : RelationList::SimName;
    for (int r = 0; r < list.size(); ++r)
        if (list.text(r, column) == text) {
            list.cursor().selectRow(r, Scroll::TopWhenHidden);
            return true;
        }
    m_log.message(dcs ? kNoDcsRelation : kNoSimulatorRelation);
    return false;
}

bool SearchBar::findsNext(int box)
{
    return box == cmd::kFindDescription || box == cmd::kFindSimulatorRelation || box == cmd::kFindDcsRelation;
}

bool SearchBar::FindNext(int box, const std::string& typed, bool backwards)
{
    if (!findsNext(box) || typed.empty())
        return false;
    // The text as the box holds it: F3 compares exactly.
    const auto matches = [&](const std::string& cell) {
        // Descriptions match on a part of the text, relation names only as a whole.
        return box == cmd::kFindDescription ? cell.find(typed) != std::string::npos : cell == typed;
    };
    const bool description = box == cmd::kFindDescription;
    const int column = description ? static_cast<int>(DcsPointList::Description)
                       : box == cmd::kFindDcsRelation ? static_cast<int>(RelationList::DcsName)
                                                       : static_cast<int>(RelationList::SimName);
    const int rows = description ? m_editing.dcsPoints().size() : m_editing.relations().size();
    const auto cell = [&](int r) {
        return description ? m_editing.dcsPoints().text(r, column) : m_editing.relations().text(r, column);
    };
    ListCursor& cursor = description ? m_editing.dcsPoints().cursor() : m_editing.relations().cursor();
    // With no row selected the search covers every row, row 0 (forwards) or the last (backwards)
    // included.
    const std::optional<int> selected = cursor.selectedRow();
    // The selected row itself is skipped so that repeated presses move on: from row 4 the search
    // starts at 5, or at 3 backwards. It does not wrap round; from the last row forwards r equals
    // rows and the loop does not run.
    int r = selected ? *selected + (backwards ? -1 : 1) : (backwards ? rows - 1 : 0);
    for (; r >= 0 && r < rows; r += backwards ? -1 : 1)
        if (matches(cell(r))) {
            cursor.selectRow(r, Scroll::TopWhenHidden);
            return true;
        }
    m_log.message(kNoDescription);
    return false;
}

} // namespace dcs::simulator
