// Finding and filling workbook templates.
#include "platform/workbook/template_filler.h"
#include "platform/file/file.h"
#include "platform/workbook/cell_budget.h"
#include "platform/workbook/zip_parts.h"

#include <zip.h>

#include <map>
#include <memory>

namespace dcs::workbook {

namespace {

// fillTemplateBytes replaces each template type with the workbook type of the same kind, so a
// template with macros is declared as a workbook with macros.
constexpr std::string_view kTemplateType = "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
constexpr std::string_view kWorkbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kMacroTemplateType = "application/vnd.ms-excel.template.macroEnabled.main+xml";
constexpr std::string_view kMacroWorkbookType = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";

// Does not return, so callers go on without a return of their own after a failed check.
[[noreturn]] void failFilling(const std::string& file, const std::string& reason)
{
    throw WorkbookError("模板“" + file + "”无法填写: " + reason);
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: it would match at every position and the loop would
// not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Elements of a workbook part that follow calcPr.
bool followsCalcPr(std::string_view name)
{
    // The format fixes the order of the workbook's children, so a new calcPr has to stand before
    // the first of these.
    for (std::string_view n : {"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
                               "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"})
        if (name == n)
            return true;
    return false;
}

// The workbook part with full recalculation on load.
std::string recalculateOnLoad(std::string_view xml, const std::string& fileName, const std::string& part)
{
    // One parse finds either the existing calcPr or the place for a new one; the text is then
    // spliced, and all other bytes stay as they are.
    int depth = 0;
    std::optional<std::pair<std::size_t, std::size_t>> calcPr;
    std::vector<std::pair<std::string, std::string>> calcAttributes;
    std::optional<std::size_t> insertAt;
    std::string rootName;
    XmlPositions h;
    h.start = [&](const XmlElement& e, std::size_t offset, std::size_t length) {
        ++depth;
        // The root's name as written in the bytes, to give a new calcPr the same namespace prefix.
        if (depth == 1)
            rootName = tagName(xml, offset);
        if (depth != 2)
            return;
        if (e.name == "calcPr") {
            calcPr = std::make_pair(offset, offset + length);
            // The old fullCalcOnLoad is left out because the rebuilt tag adds its own, and an
            // attribute may not appear twice.
            for (const auto& [k, v] : e.attributes)
                if (k != "fullCalcOnLoad")
                    calcAttributes.emplace_back(std::string(k), std::string(v));
        } else if (!insertAt && followsCalcPr(e.name)) {
            insertAt = offset;
        }
    };
    h.end = [&](std::string_view, std::size_t offset, std::size_t) {
        // Without a following element, the place is just before the root's end tag.
        if (depth == 1 && !insertAt)
            insertAt = offset;
        --depth;
    };
    parseXmlPositions(xml, h, fileName, part);
    const std::string prefix = rootName.find(':') == std::string::npos ? std::string() : rootName.substr(0, rootName.find(':') + 1);
    std::string out;
    if (calcPr) {
        // An element with content would lose it if only its start tag were changed.
        const std::string_view tag = xml.substr(calcPr->first, calcPr->second - calcPr->first);
        if (tag.size() < 2 || tag.substr(tag.size() - 2) != "/>")
            return std::string(xml);
        out.append(xml.substr(0, calcPr->first));
        // <calcPr calcId="1"/> becomes <calcPr calcId="1" fullCalcOnLoad="1"/>.
        out += "<" + tagName(xml, calcPr->first);
        for (const auto& [k, v] : calcAttributes)
            out += " " + k + "=\"" + escapeXml(v) + "\"";
        out += " fullCalcOnLoad=\"1\"/>";
        out.append(xml.substr(calcPr->second));
        return out;
    }
    if (!insertAt)
        return std::string(xml);
    out.append(xml.substr(0, *insertAt));
    out += "<" + prefix + "calcPr fullCalcOnLoad=\"1\"/>";
    out.append(xml.substr(*insertAt));
    return out;
}

// Gives up one reference to a libzip source; the source goes away with its last reference.
struct SourceDeleter {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

} // namespace

WorkbookTemplate findTemplate(const std::filesystem::path& folder, std::string_view title)
{
    const std::string t(title);
    // The title becomes part of a file name, so anything that could lead out of the folder is
    // refused. ".." is refused anywhere, even in "a..b".
    if (t.empty() || t.find('/') != std::string::npos || t.find('\\') != std::string::npos ||
        t.find("..") != std::string::npos || t.find('\0') != std::string::npos)
        throw WorkbookError("模板名称“" + t + "”无效: 只能是不含路径的名称");
    std::error_code ec;
    // The folder is searched in full for .xlt before .xltx, so with both present the .xlt is
    // taken.
    for (const char* extension : {".xlt", ".xltx"}) {
        const std::string wanted = t + extension;
        // The error_code overloads do not throw: a folder that cannot be read ends the loop and is
        // reported as a template not found.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!equalsIgnoringCase(name, wanted) || !it->is_regular_file(ec))
                continue;
            // The form comes from the content, not the extension, so an .xlt file that holds Open
            // XML can be filled. A match of unknown form throws at once, without a try at .xltx.
            WorkbookTemplate found{it->path(), formOfFile(it->path())};
            if (found.form == WorkbookForm::Unknown)
                throw WorkbookError("模板“" + found.path.string() + "”不是电子表格模板");
            return found;
        }
    }
    throw WorkbookError("找不到模板“" + (folder / (t + ".xltx")).string() + "”");
}

Bytes fillTemplate(const WorkbookTemplate& workbookTemplate, const std::vector<FillCell>& cells)
{
    const std::string name = workbookTemplate.path.string();
    // Checked before the file is read, since the form is already known.
    if (workbookTemplate.form == WorkbookForm::Binary)
        throw WorkbookError("模板“" + name +
                            "”是旧的二进制格式(.xlt)，本平台无法填写。请在电子表格程序中将它另存为.xltx模板。");
    Bytes data;
    try {
        // Read errors are rethrown as a WorkbookError that names the template, so callers have one
        // type to catch.
        data = readFile(workbookTemplate.path);
    } catch (const std::exception& e) {
        failFilling(name, e.what());
    }
    if (data.size() > kMaxPartBytes)
        failFilling(name, "文件超过64 MiB");
    return fillTemplateBytes(data, name, cells);
}

Bytes fillTemplateBytes(ByteView data, const std::string& name, const std::vector<FillCell>& cells)
{
    // Checked here as well, because callers may come with bytes and no WorkbookTemplate.
    if (formOf(data) == WorkbookForm::Binary)
        throw WorkbookError("模板“" + name +
                            "”是旧的二进制格式(.xlt)，本平台无法填写。请在电子表格程序中将它另存为.xltx模板。");
    if (formOf(data) != WorkbookForm::OpenXml)
        failFilling(name, "不是电子表格模板");
    // Must outlive zip_close below: the unchanged parts are read from its archive only then.
    const ZipParts source(data, name);
    CellBudget budget(name);
    const WorkbookParts parts = workbookPartsOf(source, budget);
    const std::string& workbookPart = parts.workbook;
    std::string sheetPart;
    // The first sheet with that name, letter case ignored, is filled.
    for (const auto& [sheetName, part] : parts.sheets)
        if (equalsIgnoringCase(sheetName, kFilledSheet)) {
            sheetPart = part;
            break;
        }
    // A sheet can be listed in the workbook while its part is absent from the package; both cases
    // fail here, before the part is read.
    if (sheetPart.empty() || !source.has(sheetPart))
        failFilling(name, std::string("模板中没有工作表") + kFilledSheet);

    // The changed parts.
    std::map<std::string, std::string> changed;
    changed[sheetPart] = fillSheetXml(*source.read(sheetPart), cells, name, sheetPart);
    if (auto types = source.read("[Content_Types].xml"))
        changed["[Content_Types].xml"] =
            replaceAll(replaceAll(std::move(*types), kTemplateType, kWorkbookType), kMacroTemplateType, kMacroWorkbookType);
    changed[workbookPart] = recalculateOnLoad(*source.read(workbookPart), name, workbookPart);

    zip_error_t error;
    zip_error_init(&error);
    // The new archive is built in memory; the buffer grows as libzip writes.
    std::unique_ptr<zip_source_t, SourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!buffer)
        failFilling(name, "内存不足");
    zip_t* out = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    if (!out)
        failFilling(name, "内存不足");
    // The opened archive owns one reference and releases it on close or discard. This second one
    // belongs to `buffer` and keeps the bytes readable after zip_close.
    zip_source_keep(buffer.get());
    bool ok = true;
    // Parts keep the template's order, and `i` serves both as index into names() and as entry
    // index in the source archive.
    for (std::size_t i = 0; ok && i < source.names().size(); ++i) {
        const std::string& part = source.names()[i];
        zip_source_t* s = nullptr;
        const auto at = changed.find(part);
        // libzip does not copy this text, so `changed` must stay untouched until zip_close.
        if (at != changed.end())
            s = zip_source_buffer(out, at->second.data(), at->second.size(), 0);
        else
            s = zip_source_zip(out, source.archive(), i, 0, 0, -1);
        // A successful zip_file_add takes over the source; after a failure it is still ours to
        // free.
        if (!s || zip_file_add(out, part.c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
        }
    }
    // zip_close does the actual writing. If it fails the archive stays open and must be discarded,
    // and the reason is copied first because its text belongs to the archive.
    if (!ok || zip_close(out) != 0) {
        const std::string reason = zip_strerror(out);
        zip_discard(out);
        failFilling(name, reason);
    }
    // The finished archive out of the buffer.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer.get(), &st) != 0 || zip_source_open(buffer.get()) != 0)
        failFilling(name, "内存不足");
    Bytes bytes(static_cast<std::size_t>(st.size));
    const zip_int64_t n = zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    // A short read counts as a failure too, so a truncated workbook is never returned.
    if (n < 0 || static_cast<std::size_t>(n) != bytes.size())
        failFilling(name, "内存不足");
    return bytes;
}

} // namespace dcs::workbook
