// CDraw: the base of every picture object (shapes, lines, texts, groups and the dynamic objects of
// the editor and the operator stations). It holds the fields of the common stored header that opens
// every object's record, the point binding, the move state, and the 24 virtual operations with
// their default bodies; classes that keep their own rectangle take the shared bodies of RectShape.
#pragma once

#include "platform/archive/archive.h"
#include "platform/draw/draw_context.h"
#include "platform/draw/geometry.h"
#include "pointdb/point_database.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace dcs::graphics {

class CGraphicView;    // the editor's view (the editor defines it)
class PropertyDialogs; // the property dialogs that EditProperties runs

// Handle cursors (resource numbers): double arrows top-right to bottom-left and top-left to
// bottom-right.
inline constexpr int kCursorSizeNESW = 148;
inline constexpr int kCursorSizeNWSE = 211;

// A copy that cannot be made; what() is the message shown to the user.
class PasteRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CDraw : public CObject {
    DCS_DECLARE_SERIAL(CDraw)
public:
    CDraw();
    ~CDraw() override = default;
    CDraw(const CDraw&) = delete;
    CDraw& operator=(const CDraw&) = delete;

    // --- virtual operations, in slot order -----------------------------------------------
    void Serialize(CArchive& ar) override;              // 2: the common header
    virtual void OffsetForPaste();                      // 5
    virtual int GetHandleCount();                       // 6
    virtual CPoint GetHandle(int n);                    // 7 (n from 1)
    virtual CRect GetHandleRect(int n);                 // 8
    virtual int GetHandleCursor(int n);                 // 9
    virtual int HitTestHandle(int x, int y);            // 10
    virtual void MoveHandleTo(int n, int x, int y);     // 11
    virtual bool HitTest(int x, int y);                 // 12
    virtual void Flip(int kind);                        // 13: 0/1 quarter turns, 2/3 mirrors
    virtual void ReservedHook(int) {}                   // 14
    virtual void MoveTo(int x, int y);                  // 15
    virtual CRect BeginMove(int x, int y);              // 16
    virtual void DrawHandleDrag(DrawContext& dc, int x, int y, int n); // 17
    virtual void DrawTracker(DrawContext& dc, const CRect& r);         // 18
    virtual void MoveBy(int dx, int dy);                // 19
    virtual void CheckAlarm();                          // 20
    // 21: runs the object's property dialog or sheet; true when it ended with OK and the object
    // took the result.
    virtual bool EditProperties(PropertyDialogs& dialogs);
    virtual void Draw(DrawContext& dc);                 // 22
    virtual void UpdateFromRect();                      // 23

    // The copy operation of paste and group copy: takes from `other`, an object of the same class,
    // everything it holds: every field of its record (as a save and a load would carry it) and its
    // unstored state (view, alarm state, second point, move state). Nothing happens when `other` is
    // of another class; a record that cannot be read back throws PasteRefused.
    virtual void CopyFrom(const CDraw& other);
    // A new object of this object's class (built by its creation function) that has copied this
    // one. Throws PasteRefused when the object cannot be copied.
    std::unique_ptr<CDraw> Clone() const;

    // For the digital kinds 4 DI, 5 DO and 7 DM: the tag and station of the first point of that
    // kind with the number into secondPointName and secondStation; anything else leaves them.
    void LookUpPointName(float kind, float number, const PointDatabase& db = g_pointDatabase);

    // --- fields, in declared order ---------------------------------------------------------
    CGraphicView* view = nullptr;
    CRect position;
    int index = 0;
    std::string caption = "矩形";
    std::string caption2 = "矩形";
    int selected = 0;
    int reserved1 = 0;
    int state = 0; // alarm and colour state (0, 1 or 2); not stored
    float highLimit = 100.0f;
    float lowLimit = 0.0f;
    std::string secondPointName; // not stored
    int secondStation = 0;       // not stored
    int reserved2 = 0;
    float value = 0.0f;
    int typeCode = 1;
    CPoint dragSize;   // width and height of the object while it is moved
    CPoint dragOrigin; // its top-left corner while it is moved
    CPoint grabOffset; // the grab point from dragOrigin
    Color backColour = 0;
    int blink = 0;
    int reserved3 = 0;
    // PointBinding
    int station = 0;
    int pointNumber = 0;
    int pointKind = 0; // 0 AI, 1 TC, 2 RT, 3 AO, 4 DI, 5 DO, 6 AM, 7 DM, 8 TM
    std::string pointName;

    // Set while loading when a group or an object list takes the object, so that no object is
    // taken twice; not stored, not copied.
    bool m_hasOwner = false;

protected:
    // The move state of a rectangle grabbed at (x, y).
    void StartMove(const CRect& r, int x, int y);
    // dragOrigin and dragSize as a normalised rectangle.
    CRect DraggedRect() const;
    // Inverts every handle rectangle (the selection marks).
    void InvertHandles(DrawContext& dc);
    // A rectangle in a dotted black pen of width 1 without fill (trackers, drag feedback).
    static void DrawDottedRect(DrawContext& dc, const CRect& r);
    static LogPen DottedPen();
};

// The point of corner n of r: 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left; (n, n) for
// any other n.
CPoint CornerOf(const CRect& r, int n);
// Corner n of r moved to (x, y) (not normalised); other n leave r.
void PutCorner(CRect& r, int n, int x, int y);
// The 5 x 5 handle square outside corner n of the point p.
CRect CornerHandleSquare(CPoint p, int n);
// 148 for handles 2 and 4, 211 for the others.
int CornerCursor(int n);

} // namespace dcs::graphics
