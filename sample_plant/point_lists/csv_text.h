// Reading and writing comma-separated text: fields separated by commas, a field in double quotes
// may hold commas, quotes (doubled) and line breaks. Blank lines and lines starting with '#' are
// skipped by the reader.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dcs {

// A fault in a text file, naming the line (from 1) and, where known, the field.
class CsvError : public std::runtime_error {
public:
    CsvError(int line, std::string field, const std::string& message);
    int line() const { return m_line; }
    const std::string& field() const { return m_field; }

private:
    int m_line;
    std::string m_field;
};

struct CsvRecord {
    int line = 0; // line on which the record starts
    std::vector<std::string> fields;
};

// Splits the text into records. Throws CsvError on an unterminated or misplaced quote.
std::vector<CsvRecord> parseCsv(std::string_view text);

// Appends one field, quoted when it needs to be.
void appendCsvField(std::string& out, std::string_view field);

} // namespace dcs
