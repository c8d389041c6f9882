/*
 * Works out which point numbers the given blocks occupy and keeps a block's pins bound to chosen
 * points. For the first part, a table per point class gives the positions a block kind binds, and
 * one routine gathers the numbers found there. For the second, ChoosePin makes a pin current, and
 * Select and DoubleClick bind or unbind that pin by the text of a list entry.
 */
#include "diagram/blocks/control/control_binding.h"

#include "runfile/type_codes.h"

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// Positions of the logic (numeric) points each kind binds: first position and count.
struct Positions {
    std::size_t first = 0;
    std::size_t count = 0;
};

Positions logicPositions(int type)
{
    switch (static_cast<TypeCode>(type)) {
    case TypeCode::IODM: return {0, 1};
    case TypeCode::PID:
    case TypeCode::SNC: return {3, 1};
    case TypeCode::ANMS: return {2, 2};
    case TypeCode::DGMS: return {0, 4};
    case TypeCode::DSETPOINT: return {0, 1};
    case TypeCode::DEVICE: return {0, 19};
    case TypeCode::EDEVICE: return {0, 21};
    case TypeCode::DEVICEEX: return {0, 31};
    default: return {};
    }
}

Positions numericPositions(int type)
{
    switch (static_cast<TypeCode>(type)) {
    case TypeCode::IOAM: return {0, 1};
    case TypeCode::PID:
    case TypeCode::SNC: return {0, 3};
    case TypeCode::ANMS: return {0, 2};
    case TypeCode::SETPOINT: return {0, 1};
    default: return {};
    }
}

// For blocks of the dialog's own kind, a number that own holds at the same position is left out.
// Own DGMS points {7, 8, 9, 30} against {7, 5, 9, 30} add only 5.
void addTaken(std::set<int>& taken, const ObjectPointBindings& obj, Positions at, bool ownKind,
              std::span<const int> own)
{
    // The size test keeps a list shorter than its kind's positions from being read past its end.
    for (std::size_t k = at.first; k < at.first + at.count && k < obj.points.size(); ++k) {
        const int n = obj.points[k];
        if (n == 0 || (ownKind && k < own.size() && own[k] == n))
            continue;
        taken.insert(n);
    }
}

const PointChoice* byText(std::span<const PointChoice> points, const std::string& text)
{
    for (const auto& p : points)
        if (p.Text() == text)
            return &p;
    return nullptr;
}

} // namespace

std::set<int> TakenLogicPoints(int ownType, std::span<const int> own, std::span<const ObjectPointBindings> objects)
{
    std::set<int> taken;
    for (const auto& obj : objects)
        addTaken(taken, obj, logicPositions(obj.typeCode), obj.typeCode == ownType, own);
    return taken;
}

std::set<int> TakenNumericPoints(int own, std::span<const ObjectPointBindings> objects)
{
    std::set<int> taken;
    // A one-element array limits the comparison to position 0, the only one a set point binds.
    const int ownPoints[1] = {own};
    for (const auto& obj : objects)
        addTaken(taken, obj, numericPositions(obj.typeCode), obj.typeCode == code(TypeCode::SETPOINT), ownPoints);
    return taken;
}

// An empty text means the pin is unbound. No value means that k is out of range, or that the bound
// number is not in the list; in the second case the pin has still become current.
std::optional<std::string> PinBindingState::ChoosePin(std::size_t k, std::span<const PointChoice> wholeList)
{
    if (k >= pins.size())
        return std::nullopt;
    current = k;
    BoundPoint& pin = pins[k];
    if (pin.number == 0)
        return std::string();
    for (const auto& p : wholeList)
        if (p.pointNumber == pin.number) {
            pin.tag = p.tag;
            return p.Text();
        }
    return std::nullopt;
}

bool PinBindingState::Select(std::span<const PointChoice> stationPoints, const std::string& text)
{
    const PointChoice* p = byText(stationPoints, text);
    if (!p || current >= pins.size())
        return false;
    pins[current] = {p->pointNumber, p->tag};
    return true;
}

bool PinBindingState::DoubleClick(std::span<const PointChoice> stationPoints, const std::string& text)
{
    if (current >= pins.size())
        return false;
    BoundPoint& pin = pins[current];
    const PointChoice* p = byText(stationPoints, text);
    // A matching number or tag is enough: a pin holding 77 is still unbound if its tag equals the
    // entry's.
    if (!p || (p->pointNumber != pin.number && p->tag != pin.tag))
        return false;
    pin = {};
    return true;
}

} // namespace dcs::diagram
