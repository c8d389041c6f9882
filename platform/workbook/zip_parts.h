// The parts of an Office Open XML package (a zip archive) read within the limits of outside files,
// and the small XML reading the parts need: expat without DOCTYPE or external references.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/workbook/workbook.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct zip;

namespace dcs::workbook {

class CellBudget;
struct XmlHandlers;

class ZipParts {
public:
    // Opens the archive in `data` (which must outlive this). Throws WorkbookError naming `name`.
    // `maxInflatedBytes` bounds the bytes of all the parts read (kMaxInflatedBytes as a rule; a
    // whole number of MiB, which the refusal names).
    ZipParts(ByteView data, std::string name, std::uint64_t maxInflatedBytes = kMaxInflatedBytes);
    ~ZipParts();
    ZipParts(const ZipParts&) = delete;
    ZipParts& operator=(const ZipParts&) = delete;

    // The part names in archive order.
    const std::vector<std::string>& names() const { return m_names; }
    bool has(std::string_view part) const { return index(part).has_value(); }
    // The uncompressed size the archive states for a part; 0 when there is no such part.
    std::uint64_t statedSize(std::string_view part) const;
    // The part's bytes; nothing when there is no such part. Throws for a part beyond the limit or
    // damaged, and when it would take the parts read beyond the bound.
    std::optional<std::string> read(std::string_view part) const;
    // The same, the part parsed as XML (see parseXml) while it is inflated, without being kept
    // whole; false when there is no such part.
    bool parse(std::string_view part, const XmlHandlers& handlers) const;
    // Throws the refusal of read() when `bytes` more would take the parts read beyond the bound.
    void checkInflating(std::uint64_t bytes) const;
    zip* archive() const { return m_zip; }
    const std::string& fileName() const { return m_name; }

private:
    std::optional<std::uint64_t> index(std::string_view part) const;
    // Inflates the part in chunks, each into the place `room` gives for at most `left` bytes (the
    // bytes still to come), and tells `filled` how many bytes it wrote there; false when there is
    // no such part.
    bool inflate(std::string_view part, const std::function<std::span<char>(std::uint64_t left)>& room,
                 const std::function<void(std::size_t bytes)>& filled) const;

    std::string m_name;
    zip* m_zip = nullptr;
    std::vector<std::string> m_names;
    // The first part of each name.
    std::unordered_map<std::string_view, std::uint64_t> m_index;
    std::uint64_t m_maxInflated;
    mutable std::uint64_t m_inflated = 0;
};

// One XML element as the handlers see it: its local name (a prefix dropped) and its attributes
// (names as written, so that a rewritten tag keeps them; values unescaped). `attribute` looks an
// attribute up by its local name.
struct XmlElement {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    std::string_view attribute(std::string_view local) const;
};

struct XmlHandlers {
    std::function<void(const XmlElement&)> start;
    std::function<void(std::string_view name)> end;
    std::function<void(std::string_view text)> text;
};

// Parses a part; throws WorkbookError naming the file and the part for bad XML or a DOCTYPE.
void parseXml(std::string_view xml, const XmlHandlers& handlers, const std::string& fileName, std::string_view part);

// Byte positions of the elements, for rewriting a part around them: called at each start and end
// tag with the tag's byte offset and length (an empty element's end has length 0).
struct XmlPositions {
    std::function<void(const XmlElement&, std::size_t offset, std::size_t length)> start;
    std::function<void(std::string_view name, std::size_t offset, std::size_t length)> end;
};
void parseXmlPositions(std::string_view xml, const XmlPositions& handlers, const std::string& fileName,
                       std::string_view part);

// The element's name as written (with its prefix) in the tag that starts at `tagBegin`.
std::string tagName(std::string_view xml, std::size_t tagBegin);

// A target of a relationship resolved against the folder of the part that holds it ("xl/").
std::string resolvePartName(std::string_view folder, std::string_view target);

// Text for XML content and attribute values: & < > " escaped, characters that XML does not
// allow dropped, bytes that are not UTF-8 replaced by U+FFFD.
std::string escapeXml(std::string_view text);

} // namespace dcs::workbook

namespace dcs::workbook {

// The parts of a workbook package: the workbook part named by the package's relationships
// ("xl/workbook.xml" as a rule), its shared strings (empty for none), and its sheets in order with
// their names (a sheet without a relationship left out). Each sheet is counted in `budget`.
struct WorkbookParts {
    std::string workbook;
    std::string sharedStrings;
    std::vector<std::pair<std::string, std::string>> sheets;
};
WorkbookParts workbookPartsOf(const ZipParts& zip, CellBudget& budget);

} // namespace dcs::workbook
