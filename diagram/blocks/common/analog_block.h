// Shared ground of the block classes with own fields (the analog processing blocks, the terminals
// and the connectors): how their own fields go into the stored record, the run record and the
// online-change frame "MSF", and a run-record upload that either reads a whole record that
// describes the block or changes nothing.
#pragma once

#include "diagram/model/qv_rect.h"
#include "platform/bytes/bytes.h"

namespace dcs::diagram {

// An int member stored as a 16-bit word: its low half written, read back without sign extension.
inline void ExchangeWord(CArchive& ar, int& v)
{
    if (ar.IsStoring())
        ar.WriteWord(static_cast<std::uint16_t>(v & 0xFFFF));
    else
        v = ar.ReadWord();
}

class CAnalogBlock : public CQvRect {
public:
    CAnalogBlock() = default;
    explicit CAnalogBlock(const CRect& rect) : CQvRect(rect) {}

    // Reads the run record back (upload) only when the archive still holds the whole record and
    // its type and pin counts are this block's; otherwise throws ArchiveError and leaves the block
    // as it was.
    void ReadRunRecord(CArchive& ar) override;

    // Bytes of the run record: the common part and the own fields.
    std::size_t RunRecordSize() const;
    // Bytes of the own fields in the run record.
    std::size_t RunParamsSize() const;

    // The block's parameter tail of the "MSF" frame (after the input values). Unless a kind says
    // otherwise it is the run record's own fields.
    virtual void WriteOnlineParams(CArchive& ar) const;

protected:
    // The own fields where the stored record and the run record hold the same values in the same
    // widths (default: none). Reads when the archive loads, writes when it stores.
    virtual void ExchangeParams(CArchive&) {}
    // The own fields of the run record (default: those of ExchangeParams).
    virtual void ExchangeRunParams(CArchive& ar) { ExchangeParams(ar); }

    void SerializeParams(CArchive& ar) override { ExchangeParams(ar); }
    void WriteRunParams(CArchive& ar) override { ExchangeRunParams(ar); }
    void ReadRunParams(CArchive& ar) override { ExchangeRunParams(ar); }
};

// The online parameter change of a block: int32 total length, "MSF", station, type code,
// computation sequence number, the analog input values (doubles), the digital input values
// (int32), then the block's parameter tail (none for blocks without own fields).
Bytes BuildOnlineChangeFrame(const CQvRect& block, int station);

} // namespace dcs::diagram
