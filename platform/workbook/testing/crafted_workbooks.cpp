// Workbook packages written by tests, with libzip.
#include "platform/workbook/testing/crafted_workbooks.h"

#include <zip.h>

#include <string_view>

namespace dcs::workbook::testing {

namespace {

// The bytes of an archive written into a buffer, the buffer let go.
Bytes bytesOf(zip_source_t* buffer)
{
    // Call only after zip_close, which is when the archive's bytes reach the buffer. The free at
    // the end gives up the reference that openBuffer kept.
    zip_stat_t st;
    zip_stat_init(&st);
    zip_source_stat(buffer, &st);
    zip_source_open(buffer);
    Bytes out(st.size);
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return out;
}

// Opens an empty archive for writing and hands back its buffer through `buffer`. The extra
// reference lets the buffer survive zip_close, so each call is paired with one bytesOf.
zip_t* openBuffer(zip_source_t*& buffer)
{
    zip_error_t error;
    zip_error_init(&error);
    buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    zip_error_fini(&error);
    return z;
}

// Opens an archive for reading straight from `bytes`, without a copy: they must outlive the
// archive.
zip_t* openBytes(const Bytes& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_t* z = zip_open_from_source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), ZIP_RDONLY, &error);
    zip_error_fini(&error);
    return z;
}

} // namespace

// The sources point into the texts of `parts`, which are read at zip_close. Level 9 is the
// strongest deflate; stored parts pass 0.
Bytes package(const Parts& parts, bool deflate)
{
    zip_source_t* buffer = nullptr;
    zip_t* z = openBuffer(buffer);
    for (const auto& [name, text] : parts) {
        const zip_int64_t i = zip_file_add(z, name.c_str(), zip_source_buffer(z, text.data(), text.size(), 0), 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, deflate ? 9 : 0);
    }
    zip_close(z);
    return bytesOf(buffer);
}

// Deflates `text` once, in an archive of its own, and adds that entry again under each name, so
// the cost of compression does not grow with `copies`. The other parts come first, in their given
// order.
Bytes packageWithCopies(const Parts& parts, const std::string& text, int copies, const std::function<std::string(int)>& nameOf)
{
    const Bytes single = package({{"copy", text}}, true);
    const Bytes rest = package(parts, true);
    zip_t* from = openBytes(single);
    zip_t* others = openBytes(rest);
    zip_source_t* buffer = nullptr;
    zip_t* z = openBuffer(buffer);
    // Copies of compressed parts keep their compressed bytes.
    for (zip_int64_t i = 0; i < zip_get_num_entries(others, 0); ++i)
        zip_file_add(z, zip_get_name(others, static_cast<zip_uint64_t>(i), 0),
                     zip_source_zip(z, others, static_cast<zip_uint64_t>(i), 0, 0, -1), 0);
    for (int i = 1; i <= copies; ++i)
        zip_file_add(z, nameOf(i).c_str(), zip_source_zip(z, from, 0, 0, 0, -1), 0);
    // Closing comes before the discards, because the added entries are read from `from` and
    // `others` while the new archive is written.
    zip_close(z);
    zip_discard(from);
    zip_discard(others);
    return bytesOf(buffer);
}

// Numbers run from 1: a count of 3 gives the head, items 1, 2 and 3, and the tail; a count of 0
// gives head and tail alone.
std::string repeated(const std::string& head, int count, const std::function<std::string(int)>& item, const std::string& tail)
{
    std::string text = head;
    for (int i = 1; i <= count; ++i)
        text += item(i);
    return text + tail;
}

// Each cell takes 10 bytes, so 6,000,000 of them make 60,000,000. They carry a style but neither
// value nor reference, and all stand in one row.
std::string blankSheet()
{
    const std::string cell = R"(<c s="1"/>)";
    std::string text = "<worksheet><sheetData><row>";
    // Reserved up front so that the appends do not keep moving a growing string of some 60 MB.
    text.reserve(6000000 * cell.size() + 64);
    for (int i = 0; i < 6000000; ++i)
        text += cell;
    return text + "</row></sheetData></worksheet>";
}

// Sheet i has the relationship rId<i> and the part xl/s<i>.xml; these three must agree for the
// sheet to be found.
Bytes workbookWithBlankSheets(const std::string& firstSheet, int sheets)
{
    const auto part = [](int i) { return "xl/s" + std::to_string(i) + ".xml"; };
    const std::string workbook = repeated(R"(<workbook xmlns:r="r"><sheets>)", sheets, [](int i) {
        return "<sheet name=\"s" + std::to_string(i) + "\" r:id=\"rId" + std::to_string(i) + "\"/>";
    }, "</sheets></workbook>");
    const std::string relationships = repeated("<Relationships>", sheets, [](int i) {
        return "<Relationship Id=\"rId" + std::to_string(i) + "\" Type=\"t/worksheet\" Target=\"s" + std::to_string(i) + ".xml\"/>";
    }, "</Relationships>");
    // The first sheet is an ordinary part, so the copies begin at the second: 170 sheets need 169
    // copies, and copy 1 is named xl/s2.xml.
    return packageWithCopies({{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", relationships}, {part(1), firstSheet}},
                             blankSheet(), sheets - 1, [&](int i) { return part(i + 1); });
}

// Made by doubling (millions of appends are slow under the sanitizers).
std::string times(std::string_view text, std::size_t count)
{
    const std::size_t size = text.size() * count;
    if (size == 0)
        return {};
    std::string out;
    out.reserve(size);
    out.append(text);
    // `out` holds whole copies throughout, so the rest can be taken from its start. "ab" five
    // times needs 10 bytes: the length goes 2, 4, 8, and then the first 2 bytes are added.
    while (out.size() * 2 <= size)
        out.append(out);
    out.append(out, 0, size - out.size());
    return out;
}

// A depth of 2 gives <a><a></a></a>. The depth must not be negative, since it is converted to an
// unsigned count.
std::string nestedElements(int depth)
{
    const auto levels = static_cast<std::size_t>(depth);
    return times("<a>", levels) + times("</a>", levels);
}

Bytes workbookWithNestedPart(const std::string& nestedPart, int depth)
{
    return workbookWithContentInPart(nestedPart, nestedElements(depth));
}

// Builds the fixed workbook as text and changes one part before packing. A `part` that matches no
// name leaves the workbook as it is.
Bytes workbookWithContentInPart(const std::string& part, const std::string& content)
{
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    Parts parts{
        {"_rels/.rels", R"(<Relationships><Relationship Id="rId1" Type=")" + rel + R"(officeDocument" Target="xl/workbook.xml"/>)"
                        "</Relationships>"},
        {"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets><sheet name="sheet1" r:id="rId1"/><sheet name="sheet2" r:id="rId2"/>)"
                            "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="rId1" Type=")" + rel + R"(worksheet" Target="worksheets/sheet1.xml"/>)"
             R"(<Relationship Id="rId2" Type=")" + rel + R"(worksheet" Target="worksheets/sheet2.xml"/>)"
             R"(<Relationship Id="rId3" Type=")" + rel + R"(sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
        {"xl/sharedStrings.xml", "<sst><si><t>SIM</t></si></sst>"},
        {"xl/worksheets/sheet1.xml", R"(<worksheet><sheetData><row r="3"><c r="A3" t="s"><v>0</v></c></row></sheetData></worksheet>)"},
        {"xl/worksheets/sheet2.xml", R"(<worksheet><sheetData><row r="1"><c r="A1"><v>2</v></c></row></sheetData></worksheet>)"},
    };
    // These texts start with their root element and have no XML declaration, so the first ">" ends
    // the root's start tag. A part added to the list must keep to that.
    for (auto& [name, text] : parts)
        if (name == part)
            text.insert(text.find('>') + 1, content); // after the root's start tag
    return package(parts, true);
}

} // namespace dcs::workbook::testing
