// Workbook packages written by tests: parts stored or deflated, and many parts copied from one
// deflated text, so that a file that inflates to gigabytes of XML is made in a moment.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dcs::workbook::testing {

using Parts = std::vector<std::pair<std::string, std::string>>;

// A package of the given parts (name, text): stored, or deflated at the best compression.
Bytes package(const Parts& parts, bool deflate = false);

// `package(parts, true)` with `copies` more parts named `nameOf(1)` .. `nameOf(copies)` that each
// hold `text`, deflated once and copied.
Bytes packageWithCopies(const Parts& parts, const std::string& text, int copies, const std::function<std::string(int)>& nameOf);

// `head`, `item(1)` .. `item(count)`, `tail`.
std::string repeated(const std::string& head, int count, const std::function<std::string(int)>& item, const std::string& tail);

// A sheet part of about 60 MB of blank cells (some 60 KB deflated).
std::string blankSheet();

// A workbook of `sheets` sheets named "s1" ...: the first holds `firstSheet` (a sheet part), every
// other one blankSheet() (170 sheets make a file of some 10 MB).
Bytes workbookWithBlankSheets(const std::string& firstSheet, int sheets);

// `text` `count` times.
std::string times(std::string_view text, std::size_t count);

// `depth` elements "<a>", each inside the one before, then their ends (7 bytes a level).
std::string nestedElements(int depth);

// A workbook of two sheets, "sheet1" (the shared string "SIM" in A3) and "sheet2" (2 in A1), found
// through the package's relationships, deflated; the part `nestedPart` ("_rels/.rels",
// "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
// "xl/worksheets/sheet1.xml" or "xl/worksheets/sheet2.xml") holds nestedElements(depth) inside its
// root element, which makes it `depth` + 1 levels deep (9,000,000 levels make a file of some 63 KB).
Bytes workbookWithNestedPart(const std::string& nestedPart, int depth);

// The same workbook with `content` inside the root element of `part` instead.
Bytes workbookWithContentInPart(const std::string& part, const std::string& content);

} // namespace dcs::workbook::testing
