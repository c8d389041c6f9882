/*
 * Converts a point database to text and back, field by field. When reading, the header line fills
 * the database's own members, and other lines are matched by their kind to a list and appended
 * there. Both directions walk a record with forEachField, so its order is the column order, and
 * the parseValue and appendValue overloads choose the conversion by the field's C++ type; a new
 * field type needs one of each. parseHeader notes which counts were stated, and parsePointCsv
 * fills in the others once the lists are complete.
 */
#include "sample_plant/point_lists/point_csv.h"

#include "platform/text/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <set>
#include <type_traits>

namespace dcs {

namespace {

constexpr const char* kHeaderKind = "header";
constexpr const char* kNullKind = "null";

// List elements are smart pointers, so element_type gives the record class. The reference and
// const are stripped because decltype of a visitor's parameter carries them.
template <class List>
using RecordOf = typename std::remove_cvref_t<List>::value_type::element_type;

template <class Record>
const char* kindName()
{
    return Record::classCRuntime.m_lpszClassName;
}

// ---- reading values ----

struct FieldContext {
    int line;
    std::string name; // "3 (m_tag)"
};

[[noreturn]] void fail(const FieldContext& at, const std::string& message)
{
    throw CsvError(at.line, at.name, message);
}

// True only if the whole text is one number: from_chars stops at the first foreign character, so
// "12x" leaves p short of the end. Leading spaces, a '+' and values beyond 64 bits fail too.
bool parseWhole(std::string_view text, std::int64_t& out)
{
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// An empty field leaves v untouched, which is how the default survives. Reading 64 bits first lets
// 4294967296 be reported as too large rather than as malformed.
void parseValue(const FieldContext& at, std::string_view text, std::int32_t& v)
{
    if (text.empty())
        return;
    std::int64_t n;
    if (!parseWhole(text, n))
        fail(at, "\"" + std::string(text) + "\" is not a whole number");
    if (n < INT32_MIN || n > INT32_MAX)
        fail(at, std::string(text) + " does not fit in 32 bits");
    v = static_cast<std::int32_t>(n);
}

void parseValue(const FieldContext& at, std::string_view text, double& v)
{
    if (text.empty())
        return;
    // The 16 hex digits are the bits of the double, copied unchanged so that a NaN keeps its
    // payload. With a bad digit among them the text falls through to the decimal parse, which
    // stops at the 'x' and fails.
    if (text.size() == 18 && text.substr(0, 2) == "0x") {
        std::uint64_t bits;
        auto [p, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
        if (ec == std::errc() && p == text.data() + text.size()) {
            std::memcpy(&v, &bits, sizeof v);
            return;
        }
    }
    double d;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || p != text.data() + text.size())
        fail(at, "\"" + std::string(text) + "\" is not a number");
    v = d;
}

// Unlike an empty number, an empty field here replaces the default with an empty string; only a
// field left out at the end of the line keeps it.
void parseValue(const FieldContext& at, std::string_view text, std::string& v)
{
    // Only text that has a GBK form can be stored; private-use characters U+F780..U+F7FF stand for
    // single bytes that are no GBK character and are stored as those bytes.
    std::string utf8(text);
    // Neither broken UTF-8 nor a character without a GBK form comes back unchanged from the round
    // trip, so one comparison catches both.
    if (gbkToUtf8(utf8ToGbk(utf8)) != utf8)
        fail(at, "\"" + utf8 + "\" is not valid UTF-8 text with a GBK form");
    v = std::move(utf8);
}

void parseValue(const FieldContext& at, std::string_view text, CTime& v)
{
    if (text.empty())
        return;
    std::int64_t n;
    // A date fails this test at its first '-' after the year and goes on to the pattern below.
    if (parseWhole(text, n)) {
        if (n < INT32_MIN || n > INT32_MAX)
            fail(at, std::string(text) + " does not fit in 32 bits");
        v = CTime{n};
        return;
    }
    std::tm tm{};
    char tail = 0;
    std::string s(text);
    // The %c catches trailing text: a complete date converts six items, "2000-01-01 01:01:00x"
    // seven.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &tail) != 6)
        fail(at, "\"" + s + "\" is neither seconds since 1970 nor YYYY-MM-DD HH:MM:SS");
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60 || tm.tm_hour < 0 || tm.tm_min < 0 || tm.tm_sec < 0)
        fail(at, "\"" + s + "\" is no valid date and time");
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // Lets mktime work out whether daylight saving time applies to that local time.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1) || t < INT32_MIN || t > INT32_MAX)
        fail(at, "\"" + s + "\" is no time a point database can hold");
    v = CTime{static_cast<std::int64_t>(t)};
}

// ---- writing values ----

void appendValue(std::string& out, std::int32_t v) { out += std::to_string(v); }

// Finite values get the shortest decimal text that parses back to the same double. Infinity
// becomes 0x7ff0000000000000, the 18-character form the reader looks for.
void appendValue(std::string& out, double v)
{
    char buf[32];
    if (!std::isfinite(v)) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        std::snprintf(buf, sizeof buf, "0x%016llx", static_cast<unsigned long long>(bits));
        out += buf;
        return;
    }
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, p);
}

void appendValue(std::string& out, const std::string& v) { appendCsvField(out, v); }
// Written as seconds, so the text does not depend on the local time zone.
void appendValue(std::string& out, CTime v) { out += std::to_string(v.seconds); }

// ---- the header ----

// countGiven[k]: the header states record count k (a count left out or empty is the list's size).
void parseHeader(const CsvRecord& rec, PointDatabase& db, std::array<bool, PointDatabase::kListCount>& countGiven)
{
    const auto& f = rec.fields;
    std::size_t i = 1;
    // Parses the next field and steps on; false once the line has ended, which leaves the
    // remaining members at their defaults.
    auto next = [&](const std::string& name, auto& value) {
        if (i >= f.size())
            return false;
        parseValue(FieldContext{rec.line, std::to_string(i) + " (" + name + ")"}, f[i], value);
        ++i;
        return true;
    };
    if (!next("leadWord", db.leadWord) || !next("networkAddress", db.networkAddress) ||
        !next("secondWord", db.secondWord))
        return;
    std::int32_t n = 0;
    if (!next("headerStrings count", n))
        return;
    // Checked before the resize, so that a wrong count never sets the size. In "header,0,a,0,3,x"
    // the count 3 is field 4 and only one field follows, which is an error.
    if (n < 0 || static_cast<std::size_t>(n) > f.size() - i)
        fail(FieldContext{rec.line, std::to_string(i - 1) + " (headerStrings count)"},
             std::to_string(n) + " header strings announced, " + std::to_string(f.size() - i) + " fields follow");
    db.headerStrings.resize(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < db.headerStrings.size(); ++k)
        next("headerStrings[" + std::to_string(k + 1) + "]", db.headerStrings[k]);
    for (std::size_t k = 0; k < db.recordCounts.size(); ++k) {
        // Has to come before next, which moves i. An empty field parses without error but does not
        // count as stated.
        countGiven[k] = i < f.size() && !f[i].empty();
        if (!next("recordCounts[" + std::to_string(k + 1) + "]", db.recordCounts[k]))
            return;
    }
    for (std::size_t k = 0; k < db.reservedWords.size(); ++k)
        if (!next("reservedWords[" + std::to_string(k + 1) + "]", db.reservedWords[k]))
            return;
    if (i < f.size())
        throw CsvError(rec.line, std::to_string(i), "the header has " + std::to_string(i - 1) +
                                                            " fields here, the line " + std::to_string(f.size() - 1));
}

void appendHeader(std::string& out, const PointDatabase& db)
{
    out += kHeaderKind;
    auto add = [&out](const auto& v) {
        out += ',';
        appendValue(out, v);
    };
    add(db.leadWord);
    add(db.networkAddress);
    add(db.secondWord);
    add(static_cast<std::int32_t>(db.headerStrings.size()));
    for (const auto& s : db.headerStrings)
        add(s);
    // Written even where a count differs from its list's size, so that reading keeps it as stated.
    for (auto c : db.recordCounts)
        add(c);
    for (auto w : db.reservedWords)
        add(w);
    out += '\n';
}

// ---- records ----

template <class Record>
std::shared_ptr<Record> parseRecord(const CsvRecord& rec)
{
    auto r = std::make_shared<Record>();
    std::size_t i = 1;
    // The walk covers every field even after the line has run out, so i ends one past the field
    // count and the surplus check below can rely on it.
    r->forEachField([&](const char* name, auto& value) {
        if (i < rec.fields.size())
            parseValue(FieldContext{rec.line, std::to_string(i) + " (" + name + ")"}, rec.fields[i], value);
        ++i;
    });
    std::size_t fieldCount = i - 1;
    if (rec.fields.size() - 1 > fieldCount)
        throw CsvError(rec.line, std::to_string(fieldCount + 1),
                       std::string(kindName<Record>()) + " has " + std::to_string(fieldCount) + " fields, the line " +
                           std::to_string(rec.fields.size() - 1));
    return r;
}

template <class Record>
std::string fieldNames()
{
    // The leading '#' makes this line of column names a comment for parseCsv.
    std::string out = std::string("# ") + kindName<Record>();
    Record r;
    r.forEachField([&out](const char* name, auto&) {
        out += ',';
        out += name;
    });
    return out + '\n';
}

} // namespace

PointDatabase parsePointCsv(std::string_view text)
{
    PointDatabase db;
    bool haveHeader = false;
    std::array<bool, PointDatabase::kListCount> countGiven{};
    for (const CsvRecord& rec : parseCsv(text)) {
        const std::string& kind = rec.fields[0];
        if (kind == kHeaderKind) {
            if (haveHeader)
                throw CsvError(rec.line, "kind", "a second header line");
            haveHeader = true;
            parseHeader(rec, db, countGiven);
            continue;
        }
        bool isNull = kind == kNullKind;
        if (isNull && rec.fields.size() != 2)
            throw CsvError(rec.line, "", "a null element names its list and nothing else: null,<kind>");
        const std::string& listKind = isNull ? rec.fields[1] : kind;
        bool matched = false;
        db.forEachList([&](auto& list) {
            using Record = RecordOf<decltype(list)>;
            if (matched || listKind != kindName<Record>())
                return;
            matched = true;
            list.AddTail(isNull ? nullptr : parseRecord<Record>(rec));
        });
        if (!matched)
            throw CsvError(rec.line, isNull ? "1" : "kind", "unknown record kind \"" + listKind + "\"");
    }
    // Record counts the header leaves out are the sizes of the lists.
    std::size_t k = 0;
    db.forEachList([&](const auto& list) {
        // k follows the order of forEachList, which has to match the order of recordCounts. Doing
        // this after the loop lets the header stand anywhere in the text.
        if (!countGiven[k])
            db.recordCounts[k] = static_cast<std::int32_t>(list.GetCount());
        ++k;
    });
    return db;
}

std::string writePointCsv(const PointDatabase& db)
{
    std::string out;
    appendHeader(out, db);
    std::set<const void*> seen;
    db.forEachList([&](const auto& list) {
        using Record = RecordOf<decltype(list)>;
        if (!list.IsEmpty())
            out += fieldNames<Record>();
        for (const auto& p : list) {
            if (!p) {
                out += std::string(kNullKind) + ',' + kindName<Record>() + '\n';
                continue;
            }
            // Reading makes a new object for each line, so a shared record would come back as two.
            // The set spans all lists; null elements never reach it.
            if (!seen.insert(p.get()).second)
                throw std::runtime_error(std::string("a ") + kindName<Record>() +
                                         " record stands in two places of the file; a point list cannot say so");
            out += kindName<Record>();
            p->forEachField([&out](const char*, const auto& v) {
                out += ',';
                appendValue(out, v);
            });
            out += '\n';
        }
    });
    return out;
}

} // namespace dcs
