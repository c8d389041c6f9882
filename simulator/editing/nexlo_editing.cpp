// The editing model: the four lists linked to each other, and the relations of the links dialog.
#include "simulator/editing/nexlo_editing.h"

namespace dcs::simulator {

// Ties the four lists into one model through a shared context, whose pointers let one list call
// another. The context is declared before the lists and so is built first, but its pointers are
// set only in this body, so a list's constructor must not follow them. After that OnUpdate fills
// the lists, and PointLinks supplies the relations that ShowPointLink turns into selections.
NexloEditing::NexloEditing(CNexloDoc& doc, SimulatorPointSource& simulator, Log& log)
    : m_ctx(doc, simulator, log), m_relations(m_ctx), m_simulatorPoints(m_ctx), m_dcsPoints(m_ctx), m_tree(m_ctx)
{
    m_ctx.relations = &m_relations;
    m_ctx.simulatorPoints = &m_simulatorPoints;
    m_ctx.dcsPoints = &m_dcsPoints;
    m_ctx.tree = &m_tree;
}

void NexloEditing::OnUpdate()
{
    m_tree.OnUpdate();
    m_relations.OnUpdate();
    m_simulatorPoints.OnUpdate();
    m_dcsPoints.OnUpdate();
}

std::vector<std::shared_ptr<CRelationshipItem>> NexloEditing::PointLinks(char side, std::int32_t key, char kind) const
{
    std::vector<std::shared_ptr<CRelationshipItem>> links;
    // 'A' and 'D' are both simulator types and DCS kinds, so `side` alone decides which field they
    // are compared with.
    const bool knownKind = kind == 'A' || kind == 'D' || kind == 'a' || kind == 'd' || kind == 'r' || kind == 't';
    if ((side != 'd' && side != 'l') || key < 0 || !knownKind)
        return links;
    for (const auto& R : m_ctx.doc.m_listRelation) {
        if (!R)
            continue;
        const bool match = side == 'd' ? R->m_nDcsNumber == key && R->m_cDcsKind == kind
                                       : R->m_nSimIndex == key && R->m_cSimType == kind;
        if (match)
            links.push_back(R);
    }
    return links;
}

void NexloEditing::ShowPointLink(const CRelationshipItem* relation, char side)
{
    if (!relation)
        return;
    // The result is not used: SelectRelation refuses an invalid relation, but its other point is
    // still looked up.
    m_relations.SelectRelation(relation);
    if (side == 'd')
        m_simulatorPoints.SelectSimulatorPoint(relation->m_nSimIndex, relation->m_cSimType, relation->m_strSimName);
    else
        m_dcsPoints.SelectDcsPoint(relation->m_nDcsNumber, relation->m_cDcsKind);
}

} // namespace dcs::simulator
