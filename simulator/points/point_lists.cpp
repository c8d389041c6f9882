// The DCS point lists and station lists of the relation document.
#include "simulator/points/point_lists.h"

namespace dcs::simulator {

// Empties and searches the document's point and station lists and resets the link marks on the
// records. Clearing the marks leaves the records in place, while removing the points takes the
// marks with them, as they live on the records. The lookups choose a list by kind letter and hand
// out a mark inside the record, which is valid only as long as that record is.
void DcsPointLists::RemoveAllPoints()
{
    m_listDO.RemoveAll();
    m_listDI.RemoveAll();
    m_listAO.RemoveAll();
    m_listTC.RemoveAll();
    m_listRT.RemoveAll();
    m_listAI.RemoveAll();
    m_listAM.RemoveAll();
    m_listDM.RemoveAll();
    m_listTM.RemoveAll();
    m_listCard.RemoveAll();
}

void DcsPointLists::ClearPointLinks()
{
    const auto clearInputs = [](auto& list) {
        for (const auto& p : list)
            p->bHasInput = 0;
    };
    const auto clearOutputs = [](auto& list) {
        for (const auto& p : list) {
            // Flag and count are reset together, since the saving of links reads both.
            p->bHasOutput = 0;
            p->nOutputLinks = 0;
        }
    };
    clearInputs(m_listAI);
    clearInputs(m_listDI);
    clearInputs(m_listRT);
    clearInputs(m_listTC);
    clearOutputs(m_listAO);
    clearOutputs(m_listDO);
}

InputLinkMark* DcsPointLists::findInput(char kind, std::int32_t number) const
{
    switch (kind) {
    // Case matters: 'a' and 'd' are inputs here, 'A' and 'D' are outputs in findOutput. The record
    // pointer converts to its mark part, and null stays null.
    case 'a': return findPoint(m_listAI, number);
    case 'd': return findPoint(m_listDI, number);
    case 'r': return findPoint(m_listRT, number);
    case 't': return findPoint(m_listTC, number);
    default: return nullptr;
    }
}

OutputLinkMarks* DcsPointLists::findOutput(char kind, std::int32_t number) const
{
    switch (kind) {
    case 'A': return findPoint(m_listAO, number);
    case 'D': return findPoint(m_listDO, number);
    default: return nullptr;
    }
}

void StationLists::clear()
{
    g_listStation.RemoveAll();
    g_listOperatorStation.RemoveAll();
    g_nStationCount = 0;
    // Numbers and their count are reset together, so no old station is left behind the count.
    g_processStations.fill(0);
    g_nProcessStations = 0;
    g_stationNumbers.clear();
}

} // namespace dcs::simulator
