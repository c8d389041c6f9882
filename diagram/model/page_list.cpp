// The page list.
#include "diagram/model/page_list.h"

#include "diagram/model/dovo_doc.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dcs::diagram {

// Keeps the page list as text entries in a fixed row of slots, with the periods in a second array
// at the same positions. An entry is an eight-character head holding the page number, followed by
// the title, and an empty string is a free slot. The padding here gives that width for pages 0 to
// 999, and EntryPage and EntryTitle cut at the same place. Adding fills the first free slot, and
// removing closes the gap in both arrays.
std::string FormatPageEntry(int page, const std::string& title)
{
    char head[32];
    if (page < 10)
        std::snprintf(head, sizeof head, "%d:      ", page);
    else if (page < 100)
        std::snprintf(head, sizeof head, "%d:     ", page);
    else
        std::snprintf(head, sizeof head, "%d:    ", page);
    return head + title;
}

int EntryPage(const std::string& entry)
{
    const std::string head = entry.substr(0, 8);
    // Skips to the first character that can begin a number. Digits in the title are not seen,
    // because the head ends before it: "12:     Pump 3" gives 12.
    std::size_t i = 0;
    while (i < head.size() && !std::isdigit(static_cast<unsigned char>(head[i])) && head[i] != '-' && head[i] != '.')
        ++i;
    if (i == head.size())
        return 0;
    // A damaged entry may hold a number beyond an int ("1e99", "-inf"): it names no page.
    const double v = std::strtod(head.c_str() + i, nullptr);
    // Converting a double outside the int range is undefined in C++, so the range is tested before
    // the cast.
    if (!std::isfinite(v) || v < INT_MIN || v > INT_MAX)
        return 0;
    return static_cast<int>(v);
}

std::string EntryTitle(const std::string& entry) { return entry.size() > 8 ? entry.substr(8) : std::string(); }

std::optional<int> FindEntry(const std::vector<std::string>& entries, int page, const std::string& title)
{
    // Compares the whole entry, so page number and title must both match, unlike in FindPage.
    const std::string wanted = FormatPageEntry(page, title);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == wanted)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> FindPage(const std::vector<std::string>& entries, int page)
{
    // Free slots are skipped because EntryPage gives 0 for them, and a search for page 0 would
    // find one.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].empty() && EntryPage(entries[i]) == page)
            return static_cast<int>(i);
    return std::nullopt;
}

int CountPages(const std::vector<std::string>& entries, int limit)
{
    // The limit counts slots looked at, not pages found.
    int n = 0;
    for (std::size_t i = 0; i < entries.size() && static_cast<int>(i) < limit; ++i)
        n += entries[i].empty() ? 0 : 1;
    return n;
}

int HighestPage(const std::vector<std::string>& entries)
{
    int highest = 0;
    for (const auto& e : entries)
        if (!e.empty())
            highest = std::max(highest, EntryPage(e));
    return highest;
}

int PagePeriod(const CDovoDoc& doc, int page)
{
    const auto at = FindPage(doc.m_pageTitles, page);
    // The position in the title list is also the index of the period. A page that is not listed
    // gets 1.
    return at ? doc.m_pagePeriods[static_cast<std::size_t>(*at)] : 1;
}

std::optional<int> AddPage(CDovoDoc& doc, int page, const std::string& title, int period)
{
    // The list does not grow: with no free slot the result is empty and the document stays
    // unchanged. On success the new page also becomes the current one.
    auto& entries = doc.m_pageTitles;
    for (std::size_t j = 0; j < entries.size(); ++j) {
        if (!entries[j].empty())
            continue;
        entries[j] = FormatPageEntry(page, title);
        doc.m_pagePeriods[j] = period;
        doc.m_currentPage = page;
        doc.m_currentPageText = title;
        doc.SetChanged(1);
        return static_cast<int>(j);
    }
    return std::nullopt;
}

int RemovePageEntry(CDovoDoc& doc, int position)
{
    auto& entries = doc.m_pageTitles;
    auto& periods = doc.m_pagePeriods;
    // Needs a list that is not empty and a position inside it, since size() - 1 would wrap around
    // at 0.
    const std::size_t last = entries.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(position); i < last; ++i) {
        entries[i] = entries[i + 1];
        periods[i] = periods[i + 1];
    }
    entries[last].clear();
    periods[last] = 1;
    doc.SetChanged(1);
    // The slot now holds the following page, if there was one. Removing position 1 of three pages
    // returns 1, and removing position 2 returns 0.
    return entries[static_cast<std::size_t>(position)].empty() ? 0 : position;
}

} // namespace dcs::diagram
