// The view's part of the online functions and searches: going to a block that the find or the
// statistics window names, and the monitoring that follows the page shown while debugging.
#include "diagram/ui/dovo_view.h"

#include "diagram/model/dovo_doc.h"
#include "diagram/model/jump_lookup.h"
#include "diagram/model/page_list.h"
#include "diagram/ui/online_commands.h"

#include <QScrollArea>

namespace dcs::diagram {

// Returns the page shown before the move, which the callers hand on to FollowPage, or nullopt with
// nothing changed when the page list lacks the page. A missing block does not fail the move: the
// page is shown with nothing selected.
std::optional<int> CDovoView::GoToBlock(int page, int block)
{
    CDovoDoc& doc = Document();
    const auto entry = FindPage(doc.m_pageTitles, page);
    if (!entry)
        return std::nullopt;
    const int before = m_currentPage;
    Select(nullptr, false);
    m_currentPage = page;
    CQvObj* target = FindPageBlock(doc, page, block);
    if (target)
        Select(target, false);
    InvalidateAll(true);
    m_currentPageTitle = EntryTitle(doc.m_pageTitles[static_cast<std::size_t>(*entry)]);
    // Going to a block on the page already shown leaves the document's own page record and change
    // mark alone.
    if (page != before) {
        doc.m_currentPage = page;
        doc.m_currentPageText = m_currentPageTitle;
        doc.SetChanged(1);
    }
    ShowPageInList();
    if (target) {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                const DeviceRect r = DocToClient(target->m_rect);
                // The margins are half the block plus 50: a block from 100 to 140 gives centre 120
                // and margin 70, so 50 to 190 is asked into view.
                area->ensureVisible((r.left + r.right) / 2, (r.top + r.bottom) / 2, (r.right - r.left) / 2 + 50,
                                    (r.bottom - r.top) / 2 + 50);
                break;
            }
    }
    emit commandStateChanged();
    return before;
}

void CDovoView::OnFindTarget(int page, int block)
{
    if (const auto before = GoToBlock(page, block))
        m_online->FollowPage(*before, page, PageFollowCaller::FindBlock);
}

void CDovoView::OnStatistics(int page, int block)
{
    if (const auto before = GoToBlock(page, block))
        m_online->FollowPage(*before, page, PageFollowCaller::Statistics);
}

void CDovoView::OnJumpFollowingPage()
{
    // FollowDebugPages reads this member, so a page change during the jump is reported as the
    // jump's, and later ones as a page switch again.
    m_followCaller = PageFollowCaller::JumpToReference;
    OnJumpToReference();
    m_followCaller = PageFollowCaller::PageSwitch;
}

bool CDovoView::FollowDebugPages(int fromPage, int toPage)
{
    return m_online->FollowPage(fromPage, toPage, m_followCaller);
}

} // namespace dcs::diagram
