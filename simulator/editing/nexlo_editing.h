// The editing model behind Nexlo's four views, without widgets: the relation list, the simulator
// point list, the DCS point list and the point tree over one relation document, linked to each
// other, and the relations listed by the point links dialog.
#pragma once

#include "simulator/editing/dcs_point_list.h"
#include "simulator/editing/point_tree.h"
#include "simulator/editing/relation_list.h"
#include "simulator/editing/simulator_point_list.h"

#include <memory>
#include <vector>

namespace dcs::simulator {

class NexloEditing {
public:
    NexloEditing(CNexloDoc& doc, SimulatorPointSource& simulator, Log& log);
    NexloEditing(const NexloEditing&) = delete;
    NexloEditing& operator=(const NexloEditing&) = delete;

    CNexloDoc& doc() { return m_ctx.doc; }
    EditState state() const { return m_ctx.state; }
    void setEditState(EditState state) { m_relations.setEditState(state); }

    RelationList& relations() { return m_relations; }
    SimulatorPointList& simulatorPoints() { return m_simulatorPoints; }
    DcsPointList& dcsPoints() { return m_dcsPoints; }
    PointTree& tree() { return m_tree; }

    // Every list filled again from the document.
    void OnUpdate();

    // The relations of the links dialog, in table order: side 'd' those of the DCS point with
    // number `key` and kind letter `kind`; side 'l' those of the simulator point with index `key`
    // and type `kind`. None for another side, a key below 0 or a kind outside A, D, a, d, r, t.
    std::vector<std::shared_ptr<CRelationshipItem>> PointLinks(char side, std::int32_t key, char kind) const;
    // A click on a relation of the links dialog: the relation and its other point selected.
    void ShowPointLink(const CRelationshipItem* relation, char side);

private:
    EditingContext m_ctx;
    RelationList m_relations;
    SimulatorPointList m_simulatorPoints;
    DcsPointList m_dcsPoints;
    PointTree m_tree;
};

} // namespace dcs::simulator
