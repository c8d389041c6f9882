// What the four editing lists share: the relation document, the simulator host, where messages
// go, the main window's edit state, and the lists themselves (each list reaches the others
// through it, as the views reach each other through the document).
#pragma once

#include "platform/log/log.h"
#include "simulator/document/nexlo_doc.h"
#include "simulator/editing/simulator_source.h"

#include <cstdint>
#include <string>

namespace dcs::simulator {

// The edit state of the main window: "新建", "修改", "只读".
enum class EditState : char { New = 'n', Modify = 'a', ReadOnly = 'r' };

// The links dialog asked for by a right click: side 'd' for a DCS point (key = its number, kind
// = its kind letter), 'l' for a simulator point (key = its index, kind = 'A' or 'D').
struct PointLinksRequest {
    char side = 0;
    std::int32_t key = -1;
    char kind = 0;
    friend bool operator==(const PointLinksRequest&, const PointLinksRequest&) = default;
};

class RelationList;
class SimulatorPointList;
class DcsPointList;
class PointTree;

struct EditingContext {
    EditingContext(CNexloDoc& d, SimulatorPointSource& s, Log& l) : doc(d), simulator(s), log(l) {}

    CNexloDoc& doc;
    SimulatorPointSource& simulator;
    Log& log;
    EditState state = EditState::ReadOnly;

    RelationList* relations = nullptr;
    SimulatorPointList* simulatorPoints = nullptr;
    DcsPointList* dcsPoints = nullptr;
    PointTree* tree = nullptr;

    void message(const std::string& text) const { log.message(text); }
};

// The simulator link arrays of the document at an index (null outside the arrays).
std::int32_t* simulatorHasInput(RelationTable& table, char type, std::int32_t index);
std::int32_t* simulatorOutputCount(RelationTable& table, char type, std::int32_t index);

} // namespace dcs::simulator
