// GraphicEditor: the editing view's core without widgets. It keeps the current tool and the drawing
// attributes, turns presses, drags, releases, double clicks and typed characters (in logical units)
// into new objects of the picture by the creation table, records them in the document's undo
// journal, gives the palette's colours to the current object and inserts library bitmaps. What it
// needs of the window (the tool box's select button, dialogs, messages, measuring texts, repaints,
// the mouse capture, the caret) it asks through virtual operations that the view implements.
#pragma once

#include "graphic_editor/doc/drawing_tools.h"
#include "graphic_editor/doc/graphic_doc.h"
#include "graphics/model/style_choosers.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace dcs::graphics {

class GraphicEditor {
public:
    explicit GraphicEditor(CGraphicDoc& doc);
    virtual ~GraphicEditor() = default;
    GraphicEditor(const GraphicEditor&) = delete;
    GraphicEditor& operator=(const GraphicEditor&) = delete;

    CGraphicDoc& GetDocument() const { return m_doc; }

    // The first update: the project's point database into the point lists, the font of new texts.
    void InitialUpdate(Log& log);

    // A tool command (ToolCommands): the tool code and the command's side effects.
    void OnToolCommand(int command);
    // Presses the select button of the tool box and makes the select tool current.
    void ResetToSelectTool();

    // The mouse and the keyboard, in logical units. `shiftOnly`: Shift is the only key held.
    void OnLButtonDown(CPoint p, bool shiftOnly);
    void OnMouseMove(CPoint p, bool leftDown);
    void OnLButtonUp(CPoint p, bool shiftOnly);
    void OnLButtonDblClk(CPoint p);
    void OnChar(char32_t c);
    // The view lost the mouse capture (a release then makes nothing).
    void OnCaptureLost() { m_captured = false; }

    // The palette's colours for new objects and the current object.
    void OnPaletteColor(Color foreground, Color fill);
    // The attribute commands after their dialogs' OK.
    void ApplyLineStyle(int index);
    void ApplyDashStyle(int dashKind);
    void ApplyFillStyle(const FillStyleChoice& choice);
    void ApplyFont(const LogFont& font, Color colour);
    // "加入位图" with the file chosen in the dialog.
    void InsertBitmap(const std::filesystem::path& chosen);

    // Appends a generated object at the top of the picture: it takes the view and the next index,
    // makes an undo step of its own, is repainted and marks the picture modified.
    void AppendToPicture(std::shared_ptr<CDraw> object);

    // Invalidates an object's rectangle grown by 10 (a bar's by 20 left and top, 15 right, 10 bottom).
    void InvalidateObject(const CDraw& object);
    static CRect InvalidRectOf(const CDraw& object);
    // The rectangle `r` of an object of the type code grown as above.
    static CRect InvalidRectOf(const CRect& r, int typeCode);

    // What the view draws over the picture while a tool works: the rubber band, the figure's
    // vertices with the segment to the pointer, the text being typed.
    struct Feedback {
        enum class Kind { None, Line, Rect, Figure, Text };
        Kind kind = Kind::None;
        CPoint from;
        CPoint to;
        std::vector<CPoint> vertices;
    };
    Feedback CurrentFeedback() const;
    // The drawing attributes as new objects take them.
    DrawingAttributes Attributes() const;

    // --- the view's state (names as the view has them) --------------------------------------
    int m_tool = tool::kSelect;
    CDraw* m_currentObject = nullptr;
    Color m_foreColor = 0;
    Color m_fillColor = 0xFFFFFF;
    int m_penWidth = 1;
    int m_lineStyle = 0;
    Color m_backColor = 0xFFFFFF;
    int m_backColorIndex = 15;
    int m_gridOn = 0;
    LogFont m_logFont;
    int m_dashed = 0;
    int m_dashStyle = 0;
    int m_fillPattern = 0;
    int m_fillKind = 0;
    int m_hatchStyle = 0;
    int m_gradientSteps = 5;
    int m_gradientDirection = 0;
    float m_cornerRatio = kInitialRoundness;
    int m_vertexCount = 0;
    std::array<CPoint, kMaxVertices> m_vertices{};
    int m_fontChosen = 0;
    std::string m_faceName;
    Color m_textColor = 0;
    std::string m_typedText;
    CPoint m_textOrigin;
    CPoint m_caretPos;
    int m_lineStart = 0;
    std::string m_numberFormat;
    std::string m_auxText;
    std::array<int, 2> m_barSettings{0, 0};
    CPoint m_anchor;
    CPoint m_rubberEnd;
    // The button tool's copies of the last opened picture's level, file name and parent picture.
    int m_pictureLevel = 0;
    std::string m_pictureFile;
    std::string m_parentPicture;

protected:
    // --- what the core asks of the view ---------------------------------------------------
    virtual void PressSelectButton() = 0;
    // The corner dialog 155; false on Cancel.
    virtual bool RunCornerDialog(float& ratio) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // A context that measures texts in logical units.
    virtual DrawContext& MeasuringContext() = 0;
    virtual void InvalidateLogical(const CRect& r) = 0;
    // The document changed: every view of it repaints.
    virtual void UpdateAllViews() = 0;
    virtual void SetCapture() {}
    virtual void ReleaseCapture() {}
    virtual void ShowCaret(CPoint, int /*width*/, int /*height*/) {}
    virtual void HideCaret() {}
    // The feedback to draw changed.
    virtual void FeedbackChanged() {}
    // The object's owner view (the view itself).
    virtual CGraphicView* OwnerView() = 0;
    // A press that starts an area selection (tools without a mouse rule, codes 18 and 50), and the
    // select tool's mouse: the selection and moving of existing objects.
    virtual void StartAreaSelection(CPoint) {}
    virtual void SelectToolDown(CPoint, bool) {}
    virtual void SelectToolMove(CPoint, bool) {}
    virtual void SelectToolUp(CPoint, bool) {}
    virtual void SelectToolDoubleClick(CPoint) {}

private:
    // Builds, appends, records and shows an object of the row; false when nothing was made.
    bool Place(const CreationRow& row, CreationInput& input);
    void EndCreation();
    void AddVertex(CPoint p, bool shiftOnly);
    void CloseFigure();
    void TextPress(CPoint p);
    // The font of texts and the caret.
    LogFont TypingFont();

    CGraphicDoc& m_doc;
    bool m_captured = false;
    bool m_dragging = false; // a drawing tool's press is held
    bool m_textPlaced = false;
};

// The text with its last character taken off (a whole character, never part of one).
std::string WithoutLastCharacter(const std::string& utf8);
std::string Utf8Of(char32_t c);

} // namespace dcs::graphics
