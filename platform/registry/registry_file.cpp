/*
 * Holds the store in memory and converts it to and from its line-based text. parseStore splits the
 * text into lines, opens keys with createKey and fills them through unquote and parseValue;
 * formatStore goes the other way through quote and formatValue, and each pair must be changed
 * together. Keys and values lie in plain vectors searched from the front with sameName, so the
 * order of creation is kept in the file. Pointers and references to a key or value hold only until
 * its vector grows or shrinks. Malformed text ends in a StoreError with its line number.
 */
#include "platform/registry/registry_file.h"

#include <algorithm>
#include <cstdio>

namespace dcs::registry {

namespace {

// ASCII letters only and independent of the locale, so the bytes of UTF-8 characters pass
// unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Gives 0 to 15, or -1 for any other character; callers test for the negative value before they
// calculate with it.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Control bytes must be escaped because parseStore splits at line feeds before it looks at quotes:
// a raw line feed would tear the value apart.
std::string quote(std::string_view s)
{
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up do not count as negative and fall under the control
    // bytes.
    for (unsigned char c : s) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Room for the backslash, the x, two digits and the terminator.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Reads a quoted string at `pos` (which points at the opening quote); moves `pos` past it.
std::string unquote(std::string_view line, std::size_t& pos, int lineNo)
{
    auto fail = [&](const char* why) {
        return StoreError("registry store, line " + std::to_string(lineNo) + ": " + why);
    };
    if (pos >= line.size() || line[pos] != '"')
        throw fail("a quoted text was expected");
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            // Steps behind the closing quote, so the caller can check what follows it.
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end of the line leaves the quoted text open, which is reported
        // below.
        if (++pos >= line.size())
            break;
        c = line[pos];
        if (c == '\\' || c == '"') {
            out += c;
        } else if (c == 'x' && pos + 2 < line.size() && hexDigit(line[pos + 1]) >= 0 && hexDigit(line[pos + 2]) >= 0) {
            out += static_cast<char>(hexDigit(line[pos + 1]) * 16 + hexDigit(line[pos + 2]));
            // Skips the first digit and stops on the second; the loop's own step passes that one.
            // "\x0a" gives 0 * 16 + 10 = 10.
            pos += 2;
        } else {
            throw fail("unknown escape in a quoted text");
        }
    }
    throw fail("quoted text not closed");
}

// The start of the text decides the type: a quote, "dword:" or "hex:", the last two in lower case
// only.
Value parseValue(std::string_view text, int lineNo)
{
    auto fail = [&](const char* why) {
        return StoreError("registry store, line " + std::to_string(lineNo) + ": " + why);
    };
    if (!text.empty() && text.front() == '"') {
        std::size_t pos = 0;
        std::string s = unquote(text, pos, lineNo);
        if (pos != text.size())
            throw fail("text after a value");
        return s;
    }
    if (text.starts_with("dword:")) {
        const std::string_view digits = text.substr(6);
        // Exactly eight digits also means that the 32-bit sum below cannot overflow. "0000002a"
        // gives 2 * 16 + 10 = 42.
        if (digits.size() != 8)
            throw fail("a dword needs eight hexadecimal digits");
        std::uint32_t v = 0;
        for (char c : digits) {
            const int d = hexDigit(c);
            if (d < 0)
                throw fail("a dword needs eight hexadecimal digits");
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        return v;
    }
    if (text.starts_with("hex:")) {
        Binary bytes;
        std::string_view rest = text.substr(4);
        // Nothing after "hex:" is a valid empty value. "0c,01" gives 12, drops the comma, then
        // gives 1.
        while (!rest.empty()) {
            if (rest.size() < 2 || hexDigit(rest[0]) < 0 || hexDigit(rest[1]) < 0)
                throw fail("binary bytes are two hexadecimal digits each, separated by commas");
            bytes.push_back(static_cast<std::uint8_t>(hexDigit(rest[0]) * 16 + hexDigit(rest[1])));
            rest.remove_prefix(2);
            if (!rest.empty()) {
                // A comma as the last character is refused, since a byte has to follow it.
                if (rest.front() != ',' || rest.size() == 1)
                    throw fail("binary bytes are two hexadecimal digits each, separated by commas");
                rest.remove_prefix(1);
            }
        }
        return bytes;
    }
    throw fail("unknown kind of value");
}

std::string formatValue(const Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v))
        return quote(*s);
    char buf[32];
    if (const auto* n = std::get_if<std::uint32_t>(&v)) {
        std::snprintf(buf, sizeof buf, "dword:%08x", *n);
        return buf;
    }
    std::string out = "hex:";
    const auto& bytes = std::get<Binary>(v);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each byte but the first is preceded by its comma, so none is left at the end for
        // parseValue to refuse.
        std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", bytes[i]);
        out += buf;
    }
    return out;
}

} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal would otherwise read past the end of a
    // shorter `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// A slash separates like a backslash, so "a/b\\c\" gives "a\b\c"; a path of separators alone gives
// an empty text.
std::string normalizeKeyPath(std::string_view path)
{
    std::string out;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t j = path.find_first_of("\\/", i);
        if (j == std::string_view::npos)
            j = path.size();
        if (j > i) {
            if (!out.empty())
                out += '\\';
            out.append(path.substr(i, j - i));
        }
        // After the last component this is one past the size, which ends the loop.
        i = j + 1;
    }
    return out;
}

const StoredValue* StoredKey::find(std::string_view name) const
{
    for (const auto& v : values)
        if (sameName(v.name, name))
            return &v;
    return nullptr;
}

// Replacing a value keeps its place and the spelling of the name first stored.
void StoredKey::set(std::string_view name, const Value& value)
{
    for (auto& v : values)
        if (sameName(v.name, name)) {
            v.value = value;
            return;
        }
    values.push_back({std::string(name), value});
}

void StoredKey::remove(std::string_view name)
{
    std::erase_if(values, [&](const StoredValue& v) { return sameName(v.name, name); });
}

// The path starts with the hive name. The pointer holds until a key is added to the store.
StoredKey* Store::findKey(std::string_view path)
{
    const std::string p = normalizeKeyPath(path);
    for (auto& k : keys)
        if (sameName(k.path, p))
            return &k;
    return nullptr;
}

// Casting const away is harmless here because the other overload only searches.
const StoredKey* Store::findKey(std::string_view path) const { return const_cast<Store*>(this)->findKey(path); }

// For "H\a\b" the keys "H" and "H\a" are added first if missing, then "H\a\b". An existing key is
// returned with its values; the reference holds until the next key is added.
StoredKey& Store::createKey(std::string_view path)
{
    const std::string p = normalizeKeyPath(path);
    // Parents first, so that every prefix of a key can be opened too.
    for (std::size_t at = p.find('\\'); at != std::string::npos; at = p.find('\\', at + 1))
        if (!findKey(p.substr(0, at)))
            keys.push_back({p.substr(0, at), {}});
    if (StoredKey* k = findKey(p))
        return *k;
    keys.push_back({p, {}});
    return keys.back();
}

Store parseStore(std::string_view text)
{
    Store store;
    // Points into store.keys, which may move when it grows; it stays valid because keys are added
    // only where it is set anew.
    StoredKey* current = nullptr;
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Lines may end in CRLF, as in files edited by hand.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                throw StoreError("registry store, line " + std::to_string(lineNo) + ": key not closed by ]");
            // A key written twice, even in different case, is continued, not doubled.
            current = &store.createKey(line.substr(1, line.size() - 2));
            continue;
        }
        if (!current)
            throw StoreError("registry store, line " + std::to_string(lineNo) + ": value before any key");
        std::size_t pos = 0;
        std::string name = unquote(line, pos, lineNo);
        if (pos >= line.size() || line[pos] != '=')
            throw StoreError("registry store, line " + std::to_string(lineNo) + ": = expected after the value name");
        // When a name occurs twice in a key, the later line wins.
        current->set(name, parseValue(line.substr(pos + 1), lineNo));
    }
    return store;
}

std::string formatStore(const Store& store)
{
    std::string out = "; registry store of the DCS programs\n";
    // Keys without values are written too, so that empty keys and parents survive the next load.
    for (const auto& k : store.keys) {
        out += "\n[" + k.path + "]\n";
        for (const auto& v : k.values)
            out += quote(v.name) + "=" + formatValue(v.value) + "\n";
    }
    return out;
}

} // namespace dcs::registry
