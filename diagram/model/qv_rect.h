// CQvRect: the base of every function block. It draws what all blocks share, fixes the pin
// geometry and provides the default stored record, run record and copy of a block class.
//
// A block class derives from CQvRect, declares itself with DCS_DECLARE_BLOCK and
// DCS_IMPLEMENT_BLOCK, and provides:
//   - a default constructor (loading) and a constructor from a rectangle that calls
//     InitBlock(typeCode, executionClass[, diValue]) - the pins come from the block kind table -
//     and then sets its own members' defaults;
//   - SerializeParams: its own stored fields after the common record (default: none);
//   - WriteRunParams / ReadRunParams: its run-record fields after the common part (default: none);
//   - CopyParamsTo: the members its Clone copies (default: none).
#pragma once

#include "diagram/model/qv_obj.h"
#include "runfile/type_codes.h"

namespace dcs::diagram {

class CQvRect : public CQvObj {
    DCS_DECLARE_SERIAL(CQvRect)
public:
    CQvRect() = default;
    explicit CQvRect(const CRect& rect);

    void Serialize(CArchive& ar) override;
    void Draw(DrawContext& dc, const IDiagramView* view) override;
    void AppendOnlineCommandInt(std::string& out, const std::string& name, int value, IDiagramView* view) override;
    void AppendOnlineCommandFloat(std::string& out, const std::string& name, double value,
                                  IDiagramView* view) override;
    std::shared_ptr<CQvObj> Clone(CDovoDoc* doc) const override;
    void WriteRunRecord(CArchive& ar) override;
    void ReadRunRecord(CArchive& ar) override;

    // Common part of the run record: 196 bytes + 8 per analog input + 4 per digital input.
    void WriteRunCommon(CArchive& ar) const;
    void ReadRunCommon(CArchive& ar);
    std::size_t RunCommonSize() const { return 196 + 8u * m_aiCount + 4u * m_diCount; }

    // Whether output i (from 1) has a line leaving it in the document.
    bool OutputConnected(int i) const;

protected:
    // Sets the type code, the pins of the kind table entry of that type code, the value arrays
    // (digital inputs = diValue) and the execution class.
    void InitBlock(runfile::TypeCode typeCode, int executionClass, int diValue = 1);

    virtual void SerializeParams(CArchive&) {}
    virtual void WriteRunParams(CArchive&) {}
    virtual void ReadRunParams(CArchive&) {}
    virtual std::shared_ptr<CQvRect> NewFromRect(const CRect& rect) const;
    virtual void CopyParamsTo(CQvRect&) const {}

    bool PinSumsMustMatch() const override;
    // The plain rectangle writes no run record; every block class does.
    bool IsPlainRect() const { return GetRuntimeClass() == &CQvRect::classCRuntime; }
};

// The top of a block's caption (its label text) under the block: one page-block label ("%d-%d",
// Arial 15) lower than bottom + 1 where that label hangs under the block (every orientation but
// 2), so that the two do not cover each other; bottom + 1 otherwise. Nothing stored depends on it.
int CaptionTop(DrawContext& dc, const CQvObj& block);

// Declaration and definition of a block class (schema 0, base CQvRect).
#define DCS_DECLARE_BLOCK(cls)                                                                 \
    DCS_DECLARE_SERIAL(cls)                                                                    \
public:                                                                                        \
    static ::dcs::diagram::CQvObj* CreateFromRect(const ::dcs::CRect& r) { return new cls(r); } \
                                                                                               \
protected:                                                                                     \
    std::shared_ptr<::dcs::diagram::CQvRect> NewFromRect(const ::dcs::CRect& r) const override \
    {                                                                                          \
        return std::make_shared<cls>(r);                                                       \
    }                                                                                          \
                                                                                               \
public:

#define DCS_IMPLEMENT_BLOCK(cls) DCS_IMPLEMENT_SERIAL(cls, DCS_RUNTIME_CLASS(::dcs::diagram::CQvRect), 0)

} // namespace dcs::diagram
