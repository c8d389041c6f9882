// The record search of the history configuration editor: Ctrl+F starts from the normal records,
// F3 goes on from where the last hit left the search (m_nSearchStage, m_nSearchGroup).
//
// Stages: 0 from the start, 1 found in the normal records, 2 hour, 3 day, 4 searching the recall
// items, 5 searching the SOE names. A trigger hit leaves the stage as it was and records the group
// in m_nSearchGroup, so that the next F3 goes on with the later groups; an SOE hit starts over.
#include "history/editor/parvek_doc.h"

#include <algorithm>

namespace dcs::history {

SearchHit CParvekDoc::OnSearchRecord(const std::string& text)
{
    m_strSearch = text;
    m_bSearchFound = false;
    m_nSearchStage = 0;
    m_nSearchGroup = 0;
    return RunSearch();
}

SearchHit CParvekDoc::OnSearchNext()
{
    if (!OnUpdateSearchNext())
        return {};
    m_bSearchNext = true;
    const SearchHit hit = RunSearch();
    m_bSearchNext = false;
    return hit;
}

SearchHit CParvekDoc::RunSearch()
{
    for (;;) {
        const SearchHit hit = SearchOnce();
        if (hit.found) {
            m_nCurType = codeOf(hit.kind);
            if (hit.kind == RecordKind::RecallItems)
                m_nCurGroup = hit.group;
            m_bSearchFound = true;
            return hit;
        }
        m_nSearchStage = 0;
        if (!m_bSearchFound) {
            Tell("没有搜索到记录点!", "注意", MessageKind::Error);
            return hit;
        }
        const Answer again = m_prompter.Ask(Prompt{
            Message{"已经搜索了全部记录点,需要重新搜索吗?", "注意", MessageKind::Question}, Buttons::YesNo, Answer::No,
            true});
        if (again != Answer::Yes)
            return hit;
    }
}

SearchHit CParvekDoc::SearchOnce()
{
    const std::string& name = m_strSearch;
    const auto skip = [this](int stage) { return m_bSearchNext && m_nSearchStage >= stage; };

    if (!skip(1) && ListHasName(m_defs.m_NormalList, name)) {
        m_nSearchStage = 1;
        return {true, RecordKind::Normal, 0, false};
    }
    if (!skip(2) && ListHasName(m_defs.m_HourList, name)) {
        m_nSearchStage = 2;
        return {true, RecordKind::Hour, 0, false};
    }
    if (!skip(3) && ListHasName(m_defs.m_DayList, name)) {
        m_nSearchStage = 3;
        return {true, RecordKind::Day, 0, false};
    }
    if (!skip(4)) {
        for (const auto& g : m_defs.m_MemList) {
            if (!g || g->m_nGroup <= m_nSearchGroup)
                continue;
            m_nSearchGroup = g->m_nGroup;
            // Only the used trigger slots: a name left behind in an unused slot is no trigger.
            const auto used = g->m_strTrigName.begin() + std::clamp(g->m_nTrigCount, 0, CMemStyle::kMaxTriggers);
            if (std::find(g->m_strTrigName.begin(), used, name) != used)
                return {true, RecordKind::RecallGroups, g->m_nGroup, true};
        }
    }
    if (m_nSearchStage != 4)
        m_nSearchGroup = 0;
    m_nSearchStage = 4;
    for (const auto& g : m_defs.m_MemList) {
        if (!g || g->m_nGroup <= m_nSearchGroup)
            continue;
        m_nSearchGroup = g->m_nGroup;
        if (ListHasName(*g->m_pItemList, name))
            return {true, RecordKind::RecallItems, g->m_nGroup, false};
    }
    m_nSearchStage = 5;
    m_nSearchGroup = 0;
    if (std::find(m_defs.m_strSOEName.begin(), m_defs.m_strSOEName.end(), name) != m_defs.m_strSOEName.end()) {
        m_nSearchStage = 0;
        return {true, RecordKind::Soe, 0, false};
    }
    return {};
}

} // namespace dcs::history
