// The page list of a station's diagram: 500 text entries, each the page number and a colon padded
// with blanks to 8 characters followed by the page title, an empty entry being a free position.
// Entry formatting and reading, and the page commands' changes to the list as plain functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

class CDovoDoc;

// "%d:      " below 10, "%d:     " below 100, "%d:    " otherwise, then the title.
std::string FormatPageEntry(int page, const std::string& title);
// The page number of an entry: the first number in its first 8 characters (0 when none).
int EntryPage(const std::string& entry);
// The title of an entry: everything after its 8th character.
std::string EntryTitle(const std::string& entry);

// List position of the entry equal to the formatted page and title; nothing when none.
std::optional<int> FindEntry(const std::vector<std::string>& entries, int page, const std::string& title);
// List position of the first entry whose number is the page; nothing when none.
std::optional<int> FindPage(const std::vector<std::string>& entries, int page);
// Non-empty entries among the first `limit` entries.
int CountPages(const std::vector<std::string>& entries, int limit);
// The highest page number among the non-empty entries (0 when none).
int HighestPage(const std::vector<std::string>& entries);
// The period of a page: that of the first entry whose number is the page, else 1.
int PagePeriod(const CDovoDoc& doc, int page);

// Adds a page to the document's list at the first free position, with its period; the document
// takes the page as current page with its title and is marked modified. Nothing, and the list
// unchanged, when every position is taken. Returns the position used.
std::optional<int> AddPage(CDovoDoc& doc, int page, const std::string& title, int period);
// Removes the entry at a list position: the later entries and periods move up by one, the last
// entry becomes free with period 1. Returns the position of the page to show next: the entry that
// took the removed one's place, or position 0 when that is free.
int RemovePageEntry(CDovoDoc& doc, int position);

} // namespace dcs::diagram
