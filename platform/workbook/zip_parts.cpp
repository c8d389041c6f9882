// Reading the parts of a package and its XML within the limits of outside files.
#include "platform/workbook/zip_parts.h"
#include "platform/workbook/workbook.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace dcs::workbook {

namespace {

// Cuts at the last colon, so "x:row" gives "row" and "row" comes back unchanged. The result is a
// view into the same characters and lives no longer than they do.
std::string_view localName(std::string_view n)
{
    const auto colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// What the expat callbacks share through the user data pointer. The parse functions set either
// plain or positions and leave the other null, and the callbacks test both. A Parser keeps a
// reference to it, so it has to outlive the Parser.
struct ParseState {
    XML_Parser parser = nullptr;
    const XmlHandlers* plain = nullptr;
    const XmlPositions* positions = nullptr;
    // Kept apart from expat's own error: a parse stopped by a callback just ends with an error
    // status, and this flag and tooDeep tell check() why.
    bool doctype = false;
    // The elements open now; past kMaxXmlDepth the parse is stopped.
    int depth = 0;
    bool tooDeep = false;
    // The byte offset of the last element or text reported: what expat holds unparsed lies after it.
    XML_Index reported = 0;
    // The element handed to the handlers, kept from one to the next so that its attribute list
    // is not made anew for every element.
    XmlElement element;
};

void XMLCALL onStart(void* data, const char* name, const char** atts)
{
    auto* s = static_cast<ParseState*>(data);
    s->reported = XML_GetCurrentByteIndex(s->parser);
    // Counted before the test, so an element at depth kMaxXmlDepth is still handed on and the one
    // inside it is refused.
    if (++s->depth > kMaxXmlDepth) {
        s->tooDeep = true;
        XML_StopParser(s->parser, XML_FALSE);
        return;
    }
    XmlElement& e = s->element;
    e.name = localName(name);
    // clear() keeps the vector's capacity. The views put in next point into expat's memory and
    // hold only during this callback, so a handler must copy what it wants to keep.
    e.attributes.clear();
    // Expat passes names and values in turn, ended by a null pointer, hence the step of two.
    for (int i = 0; atts[i] && atts[i + 1]; i += 2)
        e.attributes.emplace_back(std::string_view(atts[i]), std::string_view(atts[i + 1]));
    if (s->plain && s->plain->start)
        s->plain->start(e);
    if (s->positions && s->positions->start)
        s->positions->start(e, static_cast<std::size_t>(XML_GetCurrentByteIndex(s->parser)),
                            static_cast<std::size_t>(XML_GetCurrentByteCount(s->parser)));
}

void XMLCALL onEnd(void* data, const char* name)
{
    auto* s = static_cast<ParseState*>(data);
    // The end of an empty element whose start was refused is not handed on either.
    if (s->tooDeep)
        return;
    s->reported = XML_GetCurrentByteIndex(s->parser);
    --s->depth;
    if (s->plain && s->plain->end)
        s->plain->end(localName(name));
    if (s->positions && s->positions->end)
        s->positions->end(localName(name), static_cast<std::size_t>(XML_GetCurrentByteIndex(s->parser)),
                          static_cast<std::size_t>(XML_GetCurrentByteCount(s->parser)));
}

void XMLCALL onText(void* data, const char* text, int length)
{
    auto* s = static_cast<ParseState*>(data);
    s->reported = XML_GetCurrentByteIndex(s->parser);
    // Expat may report one run of text in several calls, for instance at a line break, an entity
    // or the end of a chunk. A handler has to join the pieces until the end tag.
    if (s->plain && s->plain->text && length > 0)
        s->plain->text(std::string_view(text, static_cast<std::size_t>(length)));
}

// Called when the declaration begins, before its internal subset is read, so the parse stops
// before an entity can be declared. XML_FALSE makes the stop final; it cannot be resumed.
void XMLCALL onDoctype(void* data, const char*, const char*, const char*, int)
{
    auto* s = static_cast<ParseState*>(data);
    s->doctype = true;
    XML_StopParser(s->parser, XML_FALSE);
}

// The inflated bytes of a part are handed to expat in chunks of this size.
constexpr std::size_t kChunkBytes = 64 * 1024;

// One part parsed from its bytes, given whole, or in chunks inflated into expat's own buffer.
class Parser {
public:
    // The encoding given here overrides the one the XML declaration names. The state and the file
    // name are kept by reference and the part name as a view, so all three must outlive the
    // parser.
    Parser(ParseState& state, const std::string& fileName, std::string_view part)
        : m_parser(XML_ParserCreate("UTF-8"), &XML_ParserFree), m_state(state), m_fileName(fileName), m_part(part)
    {
        if (!m_parser)
            failReading(fileName, "内存不足");
        state.parser = m_parser.get();
        XML_SetUserData(m_parser.get(), &state);
        XML_SetElementHandler(m_parser.get(), onStart, onEnd);
        XML_SetCharacterDataHandler(m_parser.get(), onText);
        XML_SetStartDoctypeDeclHandler(m_parser.get(), onDoctype);
        XML_SetParamEntityParsing(m_parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    }

    // The bytes of a whole part.
    void parseWhole(std::string_view bytes)
    {
        // Tested before the size is narrowed to the int that XML_Parse takes.
        if (bytes.size() > kMaxPartBytes)
            failReading(m_fileName, std::string(m_part) + " 过大");
        check(XML_Parse(m_parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE));
    }

    // The place in expat's buffer for the next chunk, of at most `left` bytes. Expat scans an
    // unfinished token again from its start with each chunk: once a token (a name, an attribute
    // value, a comment) is longer than a chunk, the rest of the part follows in one chunk.
    std::span<char> room(std::uint64_t left)
    {
        // The bytes fed so far less the place of the last report. With 131072 bytes fed and the
        // last report at 131000, 72 are open and the next chunk has the usual size. With the last
        // report at 60000, 71072 are open, more than the 65536 of a chunk, and all that is left is
        // asked for at once.
        const auto unparsed = static_cast<std::uint64_t>(static_cast<XML_Index>(m_fed) - m_state.reported);
        const auto bytes = static_cast<std::size_t>(unparsed > kChunkBytes ? left : std::min<std::uint64_t>(left, kChunkBytes));
        // The buffer belongs to expat and is good for one filling: each room() is followed by
        // parseRoom() before the next room().
        void* place = XML_GetBuffer(m_parser.get(), static_cast<int>(bytes));
        if (!place)
            failReading(m_fileName, "内存不足");
        return {static_cast<char*>(place), bytes};
    }

    // Parses the `bytes` written into room(); the end of the part with `last`.
    void parseRoom(std::size_t bytes, bool last)
    {
        // Counts what was really written, which may be less than room() offered; the offsets in
        // room() depend on it.
        m_fed += bytes;
        check(XML_ParseBuffer(m_parser.get(), static_cast<int>(bytes), last));
    }

private:
    // The two flags come first because a stopped parse also returns an error status and would
    // otherwise be reported as malformed XML, with expat's text for an aborted parse.
    void check(XML_Status status) const
    {
        if (m_state.doctype)
            failReading(m_fileName, std::string(m_part) + " 含有DOCTYPE");
        if (m_state.tooDeep)
            failReading(m_fileName, std::string(m_part) + " 嵌套超过" + std::to_string(kMaxXmlDepth) + "层");
        if (status != XML_STATUS_OK)
            failReading(m_fileName, std::string(m_part) + " 不是正确的XML (" + XML_ErrorString(XML_GetErrorCode(m_parser.get())) +
                                        ", 第" + std::to_string(XML_GetCurrentLineNumber(m_parser.get())) + "行)");
    }

    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> m_parser;
    ParseState& m_state;
    const std::string& m_fileName;
    std::string_view m_part;
    std::uint64_t m_fed = 0;
};

void parse(std::string_view xml, ParseState& state, const std::string& fileName, std::string_view part)
{
    Parser(state, fileName, part).parseWhole(xml);
}

// Lets a unique_ptr close the entry on every way out of inflate(), a throw from a handler
// included.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

// Compares without prefixes, so "id" finds "r:id"; of several matches the first written wins. A
// missing attribute and an empty one both give an empty view.
std::string_view XmlElement::attribute(std::string_view local) const
{
    for (const auto& [k, v] : attributes)
        if (localName(k) == local)
            return v;
    return {};
}

void parseXml(std::string_view xml, const XmlHandlers& handlers, const std::string& fileName, std::string_view part)
{
    ParseState state;
    state.plain = &handlers;
    parse(xml, state, fileName, part);
}

void parseXmlPositions(std::string_view xml, const XmlPositions& handlers, const std::string& fileName,
                       std::string_view part)
{
    // The whole text goes to expat in one call, so the offsets handed on count from the start of
    // `xml`.
    ParseState state;
    state.positions = &handlers;
    parse(xml, state, fileName, part);
}

ZipParts::ZipParts(ByteView data, std::string name, std::uint64_t maxInflatedBytes)
    : m_name(std::move(name)), m_maxInflated(maxInflatedBytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip neither copies nor frees it, and reads from
    // it as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        failReading(m_name, "内存不足");
    }
    m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip) {
        // The archive takes over the source only when opening succeeds; after a failure it is
        // still ours to free.
        zip_source_free(source);
        // Copied before zip_error_fini, which frees the text that zip_error_strerror returned.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        failReading(m_name, "不是正确的工作簿压缩包 (" + reason + ")");
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > kMaxParts) {
        // A constructor that throws does not run the destructor, so the archive is discarded here.
        zip_discard(m_zip);
        failReading(m_name, "部件过多");
    }
    m_names.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        // Raw names are the bytes as stored, without conversion. An entry without a name still
        // takes a place, so that positions in m_names stay equal to the archive's indexes.
        const char* n = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        m_names.emplace_back(n ? n : "");
    }
    // The keys are views into the strings of m_names, so the index is built only once that vector
    // is complete, and the vector must not change afterwards. emplace leaves an existing key
    // alone, which makes the first of two equal names win.
    m_index.reserve(m_names.size());
    for (std::size_t i = 0; i < m_names.size(); ++i)
        m_index.emplace(m_names[i], i);
}

ZipParts::~ZipParts()
{
    if (m_zip)
        zip_discard(m_zip);
}

std::optional<std::uint64_t> ZipParts::index(std::string_view part) const
{
    const auto at = m_index.find(part);
    if (at == m_index.end())
        return std::nullopt;
    return at->second;
}

std::uint64_t ZipParts::statedSize(std::string_view part) const
{
    const auto at = index(part);
    zip_stat_t st;
    zip_stat_init(&st);
    // 0 also stands for an entry whose size the archive does not state, and for one that is really
    // empty. The number is the archive's claim; inflate() is what holds the content to it.
    if (!at || zip_stat_index(m_zip, *at, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return 0;
    return st.size;
}

void ZipParts::checkInflating(std::uint64_t bytes) const
{
    // The first test keeps the sum from wrapping: with 10 bytes counted, a size of 2^64 - 5 would
    // add up to 5 and pass the second test alone.
    if (bytes > m_maxInflated || m_inflated + bytes > m_maxInflated)
        failReading(m_name, "解压的部件超过" + std::to_string(m_maxInflated >> 20) + " MiB");
}

// The common path of read() and parse(): the limits are tested on the stated size before a byte is
// inflated, then the loop holds the content to that size. The callbacks alternate, a room() for
// each filled(), except for the probe at the end.
bool ZipParts::inflate(std::string_view part, const std::function<std::span<char>(std::uint64_t left)>& room,
                       const std::function<void(std::size_t bytes)>& filled) const
{
    const auto index = this->index(part);
    if (!index)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, *index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        failReading(m_name, std::string(part) + " 已损坏");
    if (st.size > kMaxPartBytes)
        failReading(m_name, std::string(part) + " 超过64 MiB");
    checkInflating(st.size);
    // The whole stated size is charged before reading and not given back on failure, and reading a
    // part twice counts it twice. The counter is mutable, so the const read() and parse() change
    // it too.
    m_inflated += st.size;
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(m_zip, *index, 0));
    if (!file)
        failReading(m_name, std::string(part) + " 无法解压 (" + zip_strerror(m_zip) + ")");
    // Nothing may follow the stated size (a read beyond it finds the end), and the check sum is
    // tested at the end.
    char beyond = 0;
    std::uint64_t done = 0;
    for (;;) {
        // With 100000 bytes stated and short tokens, parse() gives places of 65536 and 34464
        // bytes, then the one-byte probe finds the end. For an empty part the probe comes at once
        // and room() is not called.
        const std::span<char> place = done < st.size ? room(st.size - done) : std::span<char>(&beyond, 1);
        const zip_int64_t n = zip_fread(file.get(), place.data(), place.size());
        // A byte read by the probe makes the sum one more than the size and is refused before
        // filled() hears of it.
        if (n < 0 || done + static_cast<std::uint64_t>(n) > st.size)
            failReading(m_name, std::string(part) + " 已损坏 (" + (n < 0 ? zip_file_strerror(file.get()) : "比记录的长") + ")");
        if (n == 0)
            break;
        done += static_cast<std::uint64_t>(n);
        filled(static_cast<std::size_t>(n));
    }
    if (done != st.size)
        failReading(m_name, std::string(part) + " 已损坏 (比记录的短)");
    return true;
}

std::optional<std::string> ZipParts::read(std::string_view part) const
{
    std::string bytes;
    std::size_t done = 0;
    if (!inflate(
            part,
            [&](std::uint64_t left) {
                // The first call sees `left` equal to the full size and allocates once; later
                // calls after a short read give the rest from `done` on. An empty part skips this
                // and comes back as an empty string, not as nullopt.
                if (bytes.empty())
                    bytes.resize(static_cast<std::size_t>(left));
                return std::span<char>(bytes.data() + done, bytes.size() - done);
            },
            [&](std::size_t n) { done += n; }))
        return std::nullopt;
    return bytes;
}

// The handlers run while the part is still being inflated, so they may have seen many elements
// before damage or bad XML further on throws. A caller must not take their results as complete
// until this returns true.
bool ZipParts::parse(std::string_view part, const XmlHandlers& handlers) const
{
    ParseState state;
    state.plain = &handlers;
    Parser parser(state, m_name, part);
    if (!inflate(
            part, [&](std::uint64_t left) { return parser.room(left); },
            [&](std::size_t n) { parser.parseRoom(n, false); }))
        return false;
    // Zero bytes with the end flag make expat finish: an element left open is found only here.
    parser.parseRoom(0, true);
    return true;
}

std::string tagName(std::string_view xml, std::size_t tagBegin)
{
    // `tagBegin` is the place of the "<". For "<x:row r=..." at 0 the search stops at the blank at
    // 6, and the five characters from 1 are "x:row". An end tag gives an empty name, since its "/"
    // stops the search at once.
    const auto end = xml.find_first_of(" \t\r\n/>", tagBegin + 1);
    return std::string(xml.substr(tagBegin + 1, end == std::string_view::npos ? std::string_view::npos : end - tagBegin - 1));
}

std::string resolvePartName(std::string_view folder, std::string_view target)
{
    // A leading "/" means the package root and leaves the folder out. Otherwise the two are simply
    // joined, so the folder must end in "/": "xl/worksheets/" with "../drawings/d1.xml" gives
    // "xl/drawings/d1.xml".
    std::string path = !target.empty() && target.front() == '/' ? std::string(target.substr(1))
                                                                 : std::string(folder) + std::string(target);
    // "a/b/../c" -> "a/c"; "./" dropped.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string piece = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (piece == "..") {
            // At the root there is nothing to take away, so a surplus ".." is ignored and the
            // result never climbs above the package.
            if (!parts.empty())
                parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string escapeXml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                    out += static_cast<char>(c);
            }
            continue;
        }
        // A whole UTF-8 sequence, else U+FFFD for the byte.
        const std::size_t len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // Lead bytes from 0xF5 up got length 3 above and are refused here, as is a sequence that
        // runs past the end, before its later bytes are read.
        bool ok = len != 0 && c < 0xF5 && i + len <= text.size();
        // Keeps the payload bits of the lead byte; each following byte adds six. E4 B8 AD goes
        // 0x4, 0x138, 0x4E2D.
        std::uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses code points written longer than needed (E0 80 80 would be 0), surrogates, the
        // two noncharacters XML excludes, and values past 0x10FFFF. Two-byte forms need no test,
        // as leads below 0xC2 were refused already.
        ok = ok && !(len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000) || cp == 0xFFFE || cp == 0xFFFF)) &&
             !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a broken lead does not swallow good text after it: E4
            // followed by "A" gives U+FFFD and "A".
            ++i;
        }
    }
    return out;
}

} // namespace dcs::workbook
