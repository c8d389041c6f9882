/*
 * Turns comma-separated text into records and writes single fields back in a form the reader
 * accepts. parseCsv scans byte by byte, with two flags for the quoting state and a line counter
 * that also supplies the error positions. appendCsvField mirrors its rules: a field that holds
 * what the reader would take for syntax goes out in quotes.
 */
#include "sample_plant/point_lists/csv_text.h"

namespace dcs {

CsvError::CsvError(int line, std::string field, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + (field.empty() ? "" : ", field " + field) + ": " +
                         message),
      m_line(line), m_field(std::move(field))
{
}

namespace {

bool isBlank(const std::vector<std::string>& fields)
{
    // A record of two or more fields is data even when all are empty: "," stays, a line of spaces
    // is dropped.
    if (fields.size() != 1)
        return false;
    return fields[0].find_first_not_of(" \t") == std::string::npos;
}

} // namespace

std::vector<CsvRecord> parseCsv(std::string_view text)
{
    // A byte order mark left in place would join the first field and hide a leading '#'.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<CsvRecord> records;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRecord rec;
        rec.line = line;
        // '#' opens a comment only here, at the start of a record; in a later field or inside
        // quotes it is text.
        if (text[i] == '#') {
            // A comment runs to the end of its line.
            std::size_t end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
            ++line;
            continue;
        }
        std::string field;
        bool quoted = false;    // inside quotes
        bool wasQuoted = false; // the current field was quoted (only a comma or line end may follow)
        bool endOfRecord = false;
        while (!endOfRecord) {
            if (i == text.size()) {
                // The error names the line where the record began, since the counter has run on to
                // the end of the text.
                if (quoted)
                    throw CsvError(rec.line, "", "quote not closed (column " + std::to_string(rec.fields.size() + 1) + ")");
                rec.fields.push_back(std::move(field));
                break;
            }
            char c = text[i++];
            if (quoted) {
                if (c == '"') {
                    // Two quotes in a row stand for one, so "a""b" yields a"b; a single one closes
                    // the quoted part.
                    if (i < text.size() && text[i] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                continue;
            }
            if (c == ',') {
                rec.fields.push_back(std::move(field));
                field.clear();
                wasQuoted = false;
            } else if (c == '\n' || (c == '\r' && i < text.size() && text[i] == '\n')) {
                if (c == '\r')
                    ++i;
                ++line;
                rec.fields.push_back(std::move(field));
                field.clear();
                endOfRecord = true;
            } else if (wasQuoted) {
                throw CsvError(line, "", "text after a closing quote (column " + std::to_string(rec.fields.size() + 1) + ")");
            } else if (c == '"') {
                if (!field.empty())
                    throw CsvError(line, "",
                                   "quote inside an unquoted field (column " + std::to_string(rec.fields.size() + 1) + ")");
                quoted = true;
                wasQuoted = true;
            } else {
                field += c;
            }
        }
        if (!isBlank(rec.fields))
            records.push_back(std::move(rec));
    }
    return records;
}

void appendCsvField(std::string& out, std::string_view field)
{
    // A leading '#' needs quotes because the reader would skip the whole line if this field came
    // first.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos && (field.empty() || field[0] != '#')) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace dcs
