// A plain window holding Nexlo's four views over an editing model, laid out as the main frame
// lays them out: the simulator point list, the relation list, and the DCS point list over the
// point tree. For the views' tests and pictures.
#pragma once

#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/emluator_data_base_view.h"
#include "simulator/ui/kr7700_data_base_view.h"
#include "simulator/ui/nexlo_view.h"

#include <QWidget>

namespace dcs::simulator::testing {

class ViewsWindow : public QWidget {
public:
    // Sized w × h, every view set up and filled.
    ViewsWindow(NexloEditing& editing, int w = 1200, int h = 600);

    NexloViews views;
    CEmluatorDataBaseView* simulator = nullptr;
    CDataRelationView* relation = nullptr;
    CKr7700DataBaseView* dcs = nullptr;
    CNexloView* tree = nullptr;
};

} // namespace dcs::simulator::testing
