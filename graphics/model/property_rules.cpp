// Shared pieces of the property rules: link-kind names, decimal prefixes and point bindings.
#include "graphics/model/property_rules.h"

#include <cctype>
#include <climits>

namespace dcs::graphics {

// Carries a point binding between a CDraw and the forms the dialogs edit. Bind undoes BoundPoint,
// and BindBrowsed undoes PresetBrowse, field by field, so a preset and an unchanged OK leave the
// binding as it was.
std::string LinkKindName(int linkKind)
{
    static const char* const kNames[4] = {"模拟量", "开关量", "三位开关", "打包点"};
    return linkKind >= 0 && linkKind < 4 ? kNames[linkKind] : "";
}

int LeadingDecimal(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        // Tested after each digit, so v stays near ten times INT_MAX at most and cannot overflow.
        // "-99999999999" gives INT_MIN, and the same digits without the sign give INT_MAX.
        if (v > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -v : v);
}

// The pair undo each other for every kind but 2, which passes through as choice 2 and comes back
// as 3.
int PageChoiceOfKind(int linkKind) { return linkKind == 3 ? 2 : linkKind; }
int KindOfPageChoice(int choice) { return choice == 2 ? 3 : choice; }

PackedChoice PackedFromBinding(const CDraw& o)
{
    return {o.station, o.pointNumber, o.pointKind, LeadingDecimal(o.pointName)};
}

PointChoice BoundPoint(const CDraw& o) { return {o.pointName, o.station, o.pointKind, o.pointNumber}; }

void Bind(CDraw& o, const PointChoice& p)
{
    o.pointName = p.name;
    o.station = p.station;
    o.pointKind = p.kind;
    o.pointNumber = p.number;
}

void PresetBrowse(const CDraw& o, BrowseState& b)
{
    b.station = o.station;
    b.number = o.pointNumber;
    b.kind = o.pointKind;
    b.tag = o.pointName;
}

void BindBrowsed(CDraw& o, const BrowseState& b)
{
    o.station = b.station;
    o.pointNumber = b.number;
    o.pointKind = b.kind;
    o.pointName = b.tag;
}

} // namespace dcs::graphics
