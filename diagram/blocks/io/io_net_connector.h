// What the station connectors share. An input connector (CIoNetAi, CIoNetDi) names its partner
// output connector (CIoNetAo, CIoNetDo) in another station's diagram by station, page and block
// number for the user and by the partner's computation sequence number (the key) for the
// controller; source station 50 names an external numeric or logic point by its number instead.
// Every station connector also knows, in memory only, the station whose diagram holds it.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

// Station whose points stand for external data.
inline constexpr int kExternalDataStation = 50;

class CIoNetInput : public CAnalogBlock {
public:
    CIoNetInput() = default;
    explicit CIoNetInput(const CRect& rect) : CAnalogBlock(rect) {}

    std::int32_t m_sourceStation = 0; // 50: an external data point
    std::int32_t m_partnerPage = 0;   // 0 for an external data point
    std::int32_t m_partnerBlock = 0;  // 0 for an external data point
    std::int32_t m_partnerKey = 0;    // partner's sequence number, or the external point's number
    int m_ownStation = 0;             // not stored

protected:
    // Stored: station, page, block, key. Run record and online frame: station, key.
    void SerializeParams(CArchive& ar) override
    {
        ar.ExchangeAll(m_sourceStation, m_partnerPage, m_partnerBlock, m_partnerKey);
    }
    void ExchangeRunParams(CArchive& ar) override { ar.ExchangeAll(m_sourceStation, m_partnerKey); }

public:
    // A fresh connector (constructor defaults) of the station of the document it joins.
    std::shared_ptr<CQvObj> Clone(CDovoDoc* doc) const override;
    void SetOwnStation(int station) override { m_ownStation = station; }
    int OwnStation() const override { return m_ownStation; }
    // The capsule (analog) or hexagon (digital) with the partner's station, page and number.
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

class CIoNetOutput : public CAnalogBlock {
public:
    CIoNetOutput() = default;
    explicit CIoNetOutput(const CRect& rect) : CAnalogBlock(rect) {}

    int m_ownStation = 0; // not stored
    // Number of input connectors of the project that name this block, as last counted
    // (kept in the first reference word of the common record).
    int ReferrerCount() const { return m_partnerRef[0]; }

    std::shared_ptr<CQvObj> Clone(CDovoDoc* doc) const override;
    void SetOwnStation(int station) override { m_ownStation = station; }
    int OwnStation() const override { return m_ownStation; }
    // Its symbol followed by one symbol for every input connector of the project naming it.
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
