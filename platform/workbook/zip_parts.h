// The parts of an Office Open XML package (a zip archive) read within the limits of outside files,
// and the small XML reading the parts need: expat without DOCTYPE or external references.
#pragma once

#include "platform/bytes/bytes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct zip;

namespace dcs::workbook {

class ZipParts {
public:
    // Opens the archive in `data` (which must outlive this). Throws WorkbookError naming `name`.
    ZipParts(ByteView data, std::string name);
    ~ZipParts();
    ZipParts(const ZipParts&) = delete;
    ZipParts& operator=(const ZipParts&) = delete;

    // The part names in archive order.
    const std::vector<std::string>& names() const { return m_names; }
    bool has(std::string_view part) const;
    // The part's bytes; nothing when there is no such part. Throws for a part beyond the limit or
    // damaged.
    std::optional<std::string> read(std::string_view part) const;
    zip* archive() const { return m_zip; }
    const std::string& fileName() const { return m_name; }

private:
    std::string m_name;
    zip* m_zip = nullptr;
    std::vector<std::string> m_names;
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

// The workbook part named by the package's relationships ("xl/workbook.xml" as a rule), and its
// sheets in order: name and part.
std::string workbookPartOf(const ZipParts& zip);
std::vector<std::pair<std::string, std::string>> sheetPartsOf(const ZipParts& zip, const std::string& workbookPart);

} // namespace dcs::workbook
