// CQvObj: the base of every object on a diagram page (blocks and connection lines). It holds the
// members of all of them, so that one stored record, the common record, serves every object.
#pragma once

#include "platform/archive/archive.h"
#include "platform/draw/geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs {
class DrawContext;
}

namespace dcs::diagram {

class CDovoDoc;

class IDiagramView;

// Connection data is stored for this many inputs; blocks with more inputs keep the rest in
// memory only.
constexpr int kStoredInputSlots = 20;
// Largest page, block, sequence or line number the diagram file keeps: it stores them as 16-bit
// words, so a larger number would come back as another.
constexpr int kMaxStoredNumber = 65535;
// Marker word that older writers put before the input triples.
constexpr std::uint16_t kInputTableMarker = 0xC430;

enum class HandleCursor { SizeNWSE, SizeNESW, SizeAll };

// Tracker states of DrawTracker.
enum class TrackerState { Normal = 0, Selected = 1, Active = 2 };

// Page and block number by which a connector names its partner (both 0: not linked).
struct ConnectorRef {
    int page = 0;
    int block = 0;
    friend bool operator==(const ConnectorRef&, const ConnectorRef&) = default;
};

// A pin found near a point: inputs and outputs are numbered from 1.
struct PinHit {
    enum Kind { None, Input, Output, LineEnd } kind = None;
    int index = 0;
};

class CQvObj : public CObject {
    DCS_DECLARE_SERIAL(CQvObj)
public:
    CQvObj();
    explicit CQvObj(const CRect& rect);
    ~CQvObj() override = default;

    // --- virtual operations -------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    virtual int GetHandleCount() const;
    virtual CPoint GetHandle(int n) const;
    virtual HandleCursor GetHandleCursor(int n) const;
    // `view` is the view being painted (online mode, display switches); null when drawing elsewhere.
    virtual void Draw(DrawContext& dc, const IDiagramView* view);
    virtual void DrawTracker(DrawContext& dc, TrackerState state);
    virtual void MoveTo(const CRect& rect, IDiagramView* view);
    virtual int HitTest(CPoint point, const IDiagramView* view, bool selected) const;
    virtual int Intersects(const CRect& rect) const;
    virtual void MoveHandleTo(int n, CPoint point, IDiagramView* view);
    virtual void EditProperties(IDiagramView* view);
    virtual void AppendOnlineCommandInt(std::string& out, const std::string& name, int value, IDiagramView* view);
    virtual void AppendOnlineCommandFloat(std::string& out, const std::string& name, double value,
                                          IDiagramView* view);
    virtual std::shared_ptr<CQvObj> Clone(CDovoDoc* doc) const;
    virtual void InsertPoint(CPoint point, int index, IDiagramView* view);
    virtual void AppendPoint(CPoint point, IDiagramView* view);
    virtual int RecalcBounds(IDiagramView* view);
    virtual int ReservedA() { return 1; }
    virtual void ReservedB() {}
    virtual void WriteRunRecord(CArchive& ar);
    virtual void ReadRunRecord(CArchive& ar);
    // The station whose diagram holds the object, kept in memory by the station connectors only
    // (0 for every other object).
    virtual void SetOwnStation(int) {}
    virtual int OwnStation() const { return 0; }
    // The output end that an old return-point input end names; nothing for every other object.
    virtual std::optional<ConnectorRef> ReturnPointPartner() const { return std::nullopt; }

    // Returns the pin near `point` and moves the point onto its attachment position:
    // i for free input i, 21 + i for output i, 2 for the free last point of a line, 0 for nothing.
    int FindPinNear(CPoint& point) const;
    // The same with the kind of pin spelled out (inputs beyond 20 stay distinct from outputs).
    PinHit FindPin(CPoint& point) const;

    bool IsLine() const { return m_lineNumber != 0; }
    bool IsBlock() const { return m_lineNumber == 0 && rectCount != 0; }

    // Sets the pin counts, kinds and value arrays; the per-input tables get at least 20 slots.
    void SetPins(int ai, int di, int ao, int dout, int diValue = 1);
    // Invalidates this object in the given view, or in every view of the document.
    void Invalidate(IDiagramView* view) const;
    void MarkModified() const;
    // While debugging: the colour of output i's value (from 1) by its state, blue normal, red
    // forced, green held; grey while the outputs are not current.
    Color OnlineValueColor(int output) const;
    // Takes over the members that every object shares (used when an old block kind is replaced
    // by its current one): view, document, page, numbers, period, orientation, label, input
    // tables, value and kind arrays as far as both have entries, line fields, reference words.
    void TakeOverCommonMembers(const CQvObj& from);

    // --- members, in declaration order ----------------------------------------------------
    int m_page = 1;
    int m_typeCode = 0;
    CRect m_rect;
    CDovoDoc* m_document = nullptr;
    IDiagramView* m_view = nullptr;
    int m_blockNumber = 0;
    int rectCount = 0;
    int m_lineNumber = 0;
    int m_period = 1;
    std::vector<double> m_aiValues;
    std::vector<int> m_diValues;
    std::vector<double> m_aoValues;
    std::vector<int> m_doValues;
    std::vector<int> m_outputStates;
    // While debugging: the output values and states shown have not been refreshed by the
    // controller lately (in memory only).
    bool m_outputsStale = false;
    std::vector<int> m_inputKinds;
    int m_aiCount = 0;
    int m_diCount = 0;
    std::vector<int> m_outputKinds;
    int m_aoCount = 0;
    int m_doCount = 0;
    std::vector<int> m_inputLines;  // max(20, m_inputCount) slots
    int m_inputCount = 0;
    std::vector<int> m_inputSources;    // as m_inputLines
    std::vector<int> m_inputSourcePins; // as m_inputLines
    int m_outputCount = 0;
    int m_orientation = 0;
    int m_executionClass = 0;
    int m_partnerRef[5] = {0, 0, 0, 0, 0};
    std::string m_kindName;
    std::string m_label;
    int m_signalKind = 0;
    int m_fromBlock = 0;
    int m_toBlock = 0;
    int m_fromPin = 0;
    int m_toPin = 0;
    int m_pointCount = 0;
    int m_pointCapacity = 0;
    std::vector<CPoint> m_points;  // m_pointCapacity entries
    std::vector<int> m_junctions;  // m_pointCapacity entries
    int m_startsAtOutput = 1;
    int m_freeDrag = 0;
    int m_hasPen = 0;
    LogPen m_pen;
    int m_hasBrush = 0;
    LogBrush m_brush;

protected:
    // Copies the members that every object shares into `to` (used by Clone and conversions).
    void CopyLookTo(CQvObj& to) const;
    // Sizes the per-input tables to max(20, m_inputCount) slots, keeping their contents.
    void ResizeInputTables();
    // Whether the stored input and output counts must equal the sums of their pin kinds.
    virtual bool PinSumsMustMatch() const { return true; }
};

} // namespace dcs::diagram
