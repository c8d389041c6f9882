/*
 * Works out which station points a binding dialog may offer and applies what the user picks in its
 * lists. FindTakenPoints sorts the bindings of the document's objects into a numeric and a logic
 * set, and OfferedPoints leaves the numbers of one such set out of a list. PointBindingState holds
 * the choices while the dialog is open: selecting a list text binds a pin, and double-clicking the
 * text of the bound point clears it. List entries are identified by their displayed text, so
 * lookups compare whole texts.
 */
#include "diagram/blocks/common/point_binding.h"

#include "runfile/type_codes.h"

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// A list shorter than first + count is read only to its end, and zero entries are skipped because
// they stand for unbound pins.
void addRange(std::set<int>& to, const std::vector<int>& points, std::size_t first, std::size_t count)
{
    for (std::size_t i = first; i < first + count && i < points.size(); ++i)
        if (points[i] != 0)
            to.insert(points[i]);
}

// A block of the dialog's own kind: a binding counts only where it differs from the dialog's.
void addUnlessOwn(TakenPoints& taken, const std::vector<int>& points, const BoundPoints& own)
{
    // Same order as FourPointBindings gives. With own.pv = 5, another block's PV on 5 is not
    // counted, but its SP on 5 is unless own.sp is 5 too, because the comparison goes role by
    // role.
    const int ownNumeric[3] = {own.pv, own.sp, own.ao};
    for (std::size_t i = 0; i < 3 && i < points.size(); ++i)
        if (points[i] != 0 && points[i] != ownNumeric[i])
            taken.numeric.insert(points[i]);
    if (points.size() > 3 && points[3] != 0 && points[3] != own.dout)
        taken.logic.insert(points[3]);
}

// When several points show the same text, the first one wins.
const PointChoice* findByText(std::span<const PointChoice> points, const std::string& text)
{
    for (const auto& p : points)
        if (p.Text() == text)
            return &p;
    return nullptr;
}

// Whether `text` is the list text of the station point bound as (point, tag).
bool isBoundEntry(std::span<const PointChoice> points, const std::string& text, int point, const std::string& tag)
{
    // The list hands over only a text, so the point is looked up first; a text the station does
    // not have matches no binding.
    const PointChoice* p = findByText(points, text);
    return p && (p->pointNumber == point || p->tag == tag);
}

} // namespace

TakenPoints FindTakenPoints(BindingDialog dialog, const BoundPoints& own, std::span<const ObjectPointBindings> objects)
{
    TakenPoints taken;
    for (const auto& obj : objects) {
        const auto& pts = obj.points;
        switch (obj.typeCode) {
        case code(TypeCode::IOAM): addRange(taken.numeric, pts, 0, 1); break;
        case code(TypeCode::IODM): addRange(taken.logic, pts, 0, 1); break;
        case code(TypeCode::ANMS):
            // Positions 0 and 1 are numeric here, 2 and 3 logic. The sets are kept apart, so logic
            // point 4 does not block numeric point 4.
            addRange(taken.numeric, pts, 0, 2);
            addRange(taken.logic, pts, 2, 2);
            break;
        case code(TypeCode::DGMS): addRange(taken.logic, pts, 0, 4); break;
        case code(TypeCode::SETPOINT): addRange(taken.numeric, pts, 0, 1); break;
        case code(TypeCode::DSETPOINT): addRange(taken.logic, pts, 0, 1); break;
        case code(TypeCode::DEVICE): addRange(taken.logic, pts, 0, 19); break;
        case code(TypeCode::EDEVICE): addRange(taken.logic, pts, 0, 21); break;
        case code(TypeCode::DEVICEEX): addRange(taken.logic, pts, 0, 31); break;
        case code(TypeCode::PID):
        case code(TypeCode::SNC):
            // True when object and dialog are of one kind: a PID object in the PID dialog gives
            // true == true, an SNC object in the SNC dialog false == false. A mixed pair takes the
            // other branch, where all four bindings count.
            if ((obj.typeCode == code(TypeCode::PID)) == (dialog == BindingDialog::Pid)) {
                addUnlessOwn(taken, pts, own);
            } else {
                addRange(taken.numeric, pts, 0, 3);
                addRange(taken.logic, pts, 3, 1);
            }
            break;
        // Bindings of other types are ignored, so a further kind needs its own case before its
        // points are withheld.
        default: break;
        }
    }
    return taken;
}

std::vector<PointChoice> OfferedPoints(std::span<const PointChoice> stationPoints, const std::set<int>& taken)
{
    std::vector<PointChoice> out;
    for (const auto& p : stationPoints)
        if (!taken.count(p.pointNumber))
            out.push_back(p);
    return out;
}

std::optional<PointChoice> PointByText(std::span<const PointChoice> table, const std::string& text, PointMatch match)
{
    std::optional<PointChoice> found;
    for (const auto& p : table)
        if (p.Text() == text) {
            // For PointMatch::Last the loop runs on and a later match overwrites this one.
            found = p;
            if (match == PointMatch::First)
                break;
        }
    return found;
}

int& PointBindingState::NumericPoint(NumericPin pin)
{
    // Returns a reference to the member itself, so the callers bind and unbind by assigning
    // through it.
    return pin == NumericPin::PV ? points.pv : pin == NumericPin::SP ? points.sp : points.ao;
}

std::string& PointBindingState::NumericTag(NumericPin pin)
{
    return pin == NumericPin::PV ? pvTag : pin == NumericPin::SP ? spTag : aoTag;
}

bool PointBindingState::SelectNumeric(std::span<const PointChoice> stationPoints, const std::string& text)
{
    const PointChoice* p = findByText(stationPoints, text);
    if (!p)
        return false;
    // Number and tag change together; an unknown text has already returned with the old binding
    // intact.
    NumericPoint(numericPin) = p->pointNumber;
    NumericTag(numericPin) = p->tag;
    return true;
}

bool PointBindingState::SelectLogic(std::span<const PointChoice> stationPoints, const std::string& text)
{
    const PointChoice* p = findByText(stationPoints, text);
    if (!p)
        return false;
    points.dout = p->pointNumber;
    doTag = p->tag;
    return true;
}

bool PointBindingState::DoubleClickNumeric(std::span<const PointChoice> stationPoints, const std::string& text)
{
    // Only the pin chosen in numericPin is compared and cleared; the other two keep their
    // bindings.
    if (!isBoundEntry(stationPoints, text, NumericPoint(numericPin), NumericTag(numericPin)))
        return false;
    NumericPoint(numericPin) = 0;
    NumericTag(numericPin).clear();
    return true;
}

bool PointBindingState::DoubleClickLogic(std::span<const PointChoice> stationPoints, const std::string& text)
{
    if (!isBoundEntry(stationPoints, text, points.dout, doTag))
        return false;
    points.dout = 0;
    doTag.clear();
    return true;
}

} // namespace dcs::diagram
