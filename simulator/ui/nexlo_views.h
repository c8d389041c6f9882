// The four views of the relation document and the editing model they show: each view registers
// itself here when it is first shown, and the views reach each other through it, as they reach
// each other through the document. The main frame owns it.
#pragma once

#include "simulator/editing/nexlo_editing.h"

#include <QPointer>

#include <functional>

namespace dcs::simulator {

class CNexloView;
class CDataRelationView;
class CEmluatorDataBaseView;
class CKr7700DataBaseView;

struct NexloViews {
    explicit NexloViews(NexloEditing& e) : editing(e) {}

    NexloEditing& editing;
    QPointer<CNexloView> tree;
    QPointer<CDataRelationView> relation;
    QPointer<CEmluatorDataBaseView> simulator;
    QPointer<CKr7700DataBaseView> dcs;
    // The main frame's once-a-second station timer, started by the DCS list when it is set up.
    std::function<void()> startStationTimer;
};

} // namespace dcs::simulator
