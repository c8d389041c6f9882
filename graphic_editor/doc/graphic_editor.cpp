// The editing view's core: tools, creation, palette colours and bitmaps.
#include "graphic_editor/doc/graphic_editor.h"

#include "graphic_editor/doc/bitmap_file.h"
#include "graphic_editor/doc/colour_tables.h"
#include "graphic_editor/doc/graphic_globals.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"

#include <algorithm>

namespace dcs::graphics {

namespace {

bool IsFigureTool(int t) { return t == tool::kSolPolygon || t == tool::kHolPolygon || t == tool::kFoldLine; }

// The tools whose press holds the anchor of a drag.
bool PressStartsDrag(int t)
{
    const CreationRow* row = FindCreationRow(t);
    if (!row)
        return false;
    switch (row->placement) {
    case Placement::Line:
    case Placement::SquareRect:
    case Placement::Rect:
    case Placement::NonEmptyRect:
    case Placement::RectOrDefault:
    case Placement::RectOrClickSize:
    case Placement::AlarmRect: return true;
    default: return false;
    }
}

const char* TooManyVerticesMessage(int t)
{
    switch (t) {
    case tool::kSolPolygon: return kTooManyPolygonVertices;
    case tool::kHolPolygon: return kTooManyOutlinePolygonVertices;
    default: return kTooManyPolylineVertices;
    }
}

} // namespace

std::string Utf8Of(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x110000) {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::string WithoutLastCharacter(const std::string& utf8)
{
    if (utf8.empty())
        return utf8;
    std::size_t cut = utf8.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.substr(0, cut);
}

GraphicEditor::GraphicEditor(CGraphicDoc& doc) : m_doc(doc) {}

void GraphicEditor::InitialUpdate(Log& log)
{
    LoadProjectPoints(log);
    m_logFont = LogFont{};
    m_logFont.height = 20;
    m_logFont.weight = 400;
    m_logFont.pitchAndFamily = 0x20;
    m_logFont.faceName = "Arial";
}

DrawingAttributes GraphicEditor::Attributes() const
{
    DrawingAttributes a;
    a.foreColor = m_foreColor;
    a.fillColor = m_fillColor;
    a.penWidth = m_penWidth;
    a.dashed = m_dashed;
    a.dashStyle = m_dashStyle;
    a.fillPattern = m_fillPattern;
    a.fillKind = m_fillKind;
    a.hatchStyle = m_hatchStyle;
    a.gradientSteps = m_gradientSteps;
    a.gradientDirection = m_gradientDirection;
    a.cornerRatio = m_cornerRatio;
    a.fontChosen = m_fontChosen;
    a.logFont = m_logFont;
    a.faceName = m_faceName;
    a.backColor = m_backColor;
    a.numberFormat = m_numberFormat;
    a.auxText = m_auxText;
    a.barSettings = m_barSettings;
    return a;
}

void GraphicEditor::OnToolCommand(int command)
{
    const ToolCommand* c = FindToolCommand(command);
    if (!c)
        return;
    m_tool = c->tool;
    m_dragging = false;
    switch (c->effect) {
    case ToolEffect::None: break;
    case ToolEffect::HideCaret: HideCaret(); break;
    case ToolEffect::SolidLine: m_dashed = 0; break;
    case ToolEffect::SolidFill: m_fillPattern = 0; break;
    case ToolEffect::CornerDialog: {
        float ratio = m_cornerRatio;
        if (RunCornerDialog(ratio))
            m_cornerRatio = ratio;
        else
            ResetToSelectTool();
        break;
    }
    case ToolEffect::SolidFillVertices:
        m_fillPattern = 0;
        m_vertexCount = 0;
        break;
    case ToolEffect::NoVertices: m_vertexCount = 0; break;
    case ToolEffect::StartText:
        m_textColor = m_foreColor;
        m_typedText.clear();
        m_textPlaced = false;
        break;
    case ToolEffect::DataFormat: m_numberFormat = "%5.4f"; break;
    case ToolEffect::ButtonSeeds:
        m_pictureLevel = g_currentLevel;
        m_pictureFile = g_lastPictureFile;
        m_parentPicture = g_currentParentName;
        break;
    }
    FeedbackChanged();
}

void GraphicEditor::ResetToSelectTool()
{
    PressSelectButton();
    m_tool = tool::kSelect;
    m_dragging = false;
    FeedbackChanged();
}

void GraphicEditor::EndCreation()
{
    ResetToSelectTool();
    if (m_captured) {
        m_captured = false;
        ReleaseCapture();
    }
}

CRect GraphicEditor::InvalidRectOf(const CDraw& object) { return InvalidRectOf(object.position, object.typeCode); }

CRect GraphicEditor::InvalidRectOf(const CRect& r, int typeCode)
{
    if (typeCode == type_code::CBar)
        return {r.left - 20, r.top - 20, r.right + 15, r.bottom + 10};
    return InflateRect(r, 10, 10);
}

void GraphicEditor::InvalidateObject(const CDraw& object) { InvalidateLogical(InvalidRectOf(object)); }

bool GraphicEditor::Place(const CreationRow& row, CreationInput& input)
{
    const Creator& make = CreatorOf(row.code);
    if (!make)
        return false;
    input.measure = &MeasuringContext();
    std::unique_ptr<CDraw> made = make(input);
    if (!made)
        return false;
    std::shared_ptr<CDraw> object(std::move(made));
    object->typeCode = row.code;
    object->caption = row.kindName;
    object->caption2 = row.kindName;
    if (row.ownerView)
        object->view = OwnerView();
    if (row.background)
        object->backColour = m_backColor;
    DrawObjectList& objects = m_doc.GetObjectList();
    object->index = static_cast<int>(objects.size());
    objects.push_back(object);
    if (row.recordsUndo)
        m_doc.RecordUndo(undo_kind::kAdded, {UndoRecord{object, object->position, object->typeCode}});
    UpdateAllViews();
    m_doc.SetModifiedFlag();
    if (row.invalidates)
        InvalidateObject(*object);
    return true;
}

void GraphicEditor::AppendToPicture(std::shared_ptr<CDraw> object)
{
    object->view = OwnerView();
    DrawObjectList& objects = m_doc.GetObjectList();
    object->index = static_cast<int>(objects.size());
    objects.push_back(object);
    m_doc.RecordUndo(undo_kind::kAdded, {UndoRecord{object, object->position, object->typeCode}});
    InvalidateObject(*object);
    UpdateAllViews();
    m_doc.SetModifiedFlag();
}

void GraphicEditor::OnLButtonDown(CPoint p, bool shiftOnly)
{
    if (m_tool == tool::kSelect) {
        SelectToolDown(p, shiftOnly);
        return;
    }
    if (IsFigureTool(m_tool)) {
        AddVertex(p, shiftOnly);
        return;
    }
    if (m_tool == tool::kText) {
        TextPress(p);
        return;
    }
    const CreationRow* row = FindCreationRow(m_tool);
    if (row && row->placement == Placement::AtRelease)
        return;
    if (!row || !PressStartsDrag(m_tool)) {
        StartAreaSelection(p);
        return;
    }
    m_anchor = p;
    m_rubberEnd = p;
    m_dragging = true;
    if (row->capturesMouse) {
        m_captured = true;
        SetCapture();
    }
    FeedbackChanged();
}

void GraphicEditor::OnMouseMove(CPoint p, bool leftDown)
{
    if (m_tool == tool::kSelect || m_tool == tool::kAreaSelect) {
        SelectToolMove(p, leftDown);
        return;
    }
    if ((m_dragging && leftDown) || (IsFigureTool(m_tool) && m_vertexCount > 0)) {
        m_rubberEnd = p;
        FeedbackChanged();
    }
}

void GraphicEditor::OnLButtonUp(CPoint p, bool shiftOnly)
{
    if (m_tool == tool::kSelect || m_tool == tool::kAreaSelect) {
        SelectToolUp(p, shiftOnly);
        return;
    }
    const CreationRow* row = FindCreationRow(m_tool);
    if (!row || row->placement == Placement::Vertices || row->placement == Placement::Text ||
        row->placement == Placement::Inserted)
        return;
    if (row->placement != Placement::AtRelease) {
        if (!m_dragging)
            return;
        if (row->capturesMouse && !m_captured)
            return; // the capture was lost: nothing happens, the tool stays
    }
    m_dragging = false;
    const std::optional<CRect> rect = PlacedRect(*row, m_anchor, p, shiftOnly);
    if (!rect) {
        EndCreation();
        return;
    }
    const DrawingAttributes attributes = Attributes();
    CreationInput input{attributes, *rect, m_anchor, p};
    if (row->placement == Placement::Line && shiftOnly)
        input.release = ShiftLineEnd(m_anchor, p);
    if (row->code == type_code::CSolSector || row->code == type_code::CHolSector)
        input.quadrant = DragQuadrant(m_anchor, p);
    if (row->placement == Placement::AtRelease) {
        input.press = p;
        if (m_fontChosen != 1)
            m_faceName = "Arial";
    }
    Place(*row, input);
    EndCreation();
}

void GraphicEditor::AddVertex(CPoint p, bool shiftOnly)
{
    if (m_vertexCount <= 0) {
        m_vertices[0] = p;
        m_vertexCount = 1;
        m_rubberEnd = p;
        FeedbackChanged();
        return;
    }
    if (m_vertexCount >= kMaxVertices) {
        ShowMessage(TooManyVerticesMessage(m_tool));
        ResetToSelectTool();
        return;
    }
    if (m_tool == tool::kFoldLine && shiftOnly) {
        const CPoint previous = m_vertices[static_cast<std::size_t>(m_vertexCount - 1)];
        p = ShiftLineEnd(previous, p);
    }
    m_vertices[static_cast<std::size_t>(m_vertexCount++)] = p;
    m_rubberEnd = p;
    FeedbackChanged();
}

void GraphicEditor::OnLButtonDblClk(CPoint p)
{
    if (IsFigureTool(m_tool) && m_vertexCount > 0) {
        CloseFigure();
        return;
    }
    if (!IsFigureTool(m_tool))
        SelectToolDoubleClick(p);
}

void GraphicEditor::CloseFigure()
{
    const CreationRow* row = FindCreationRow(m_tool);
    const std::vector<CPoint> points(m_vertices.begin(), m_vertices.begin() + m_vertexCount);
    VertexArray table{};
    // The bounding box of the vertices themselves; fractions 0 along an axis without extent.
    const CRect box = FitVertices(table, points);
    InvalidateLogical(InflateRect(box, 10, 10));
    const DrawingAttributes attributes = Attributes();
    CreationInput input{attributes, box, points.front(), points.back()};
    input.vertices = &table;
    input.vertexCount = m_vertexCount;
    if (row)
        Place(*row, input);
    EndCreation();
}

LogFont GraphicEditor::TypingFont()
{
    LogFont font = CreationFont(Attributes());
    if (m_fontChosen != 1)
        m_faceName = "Arial";
    return font;
}

void GraphicEditor::TextPress(CPoint p)
{
    DrawContext& dc = MeasuringContext();
    if (m_typedText.empty()) {
        m_textOrigin = p;
        m_caretPos = p;
        m_lineStart = p.x;
        m_textPlaced = true;
        dc.Save();
        dc.SetFont(TypingFont());
        const int average = dc.TextWidth("x");
        const int height = dc.TextHeight();
        dc.Restore();
        ShowCaret(m_caretPos, std::max(1, average / 8), height);
        FeedbackChanged();
        return;
    }
    dc.Save();
    dc.SetFont(TypingFont());
    const int width = dc.TextWidth(m_typedText);
    const int height = dc.TextHeight();
    dc.Restore();
    HideCaret();
    const CreationRow* row = FindCreationRow(type_code::CText);
    const DrawingAttributes attributes = Attributes();
    CreationInput input{attributes, CRect{m_textOrigin.x, m_textOrigin.y, m_textOrigin.x + width, m_textOrigin.y + height},
                        m_textOrigin, p};
    input.text = m_typedText;
    input.textOrigin = m_textOrigin;
    Place(*row, input);
    m_typedText.clear();
    m_textPlaced = false;
    EndCreation();
}

void GraphicEditor::OnChar(char32_t c)
{
    if (m_tool != tool::kText || !m_textPlaced)
        return;
    if (c == 8)
        m_typedText = WithoutLastCharacter(m_typedText);
    else if (c >= 0x20 && c != 0x7F)
        m_typedText += Utf8Of(c);
    else
        return;
    DrawContext& dc = MeasuringContext();
    dc.Save();
    dc.SetFont(TypingFont());
    m_caretPos = {m_lineStart + dc.TextWidth(m_typedText), m_textOrigin.y};
    const int height = dc.TextHeight();
    const int average = dc.TextWidth("x");
    dc.Restore();
    ShowCaret(m_caretPos, std::max(1, average / 8), height);
    FeedbackChanged();
}

GraphicEditor::Feedback GraphicEditor::CurrentFeedback() const
{
    Feedback f;
    if (IsFigureTool(m_tool) && m_vertexCount > 0) {
        f.kind = Feedback::Kind::Figure;
        f.vertices.assign(m_vertices.begin(), m_vertices.begin() + m_vertexCount);
        f.from = f.vertices.back();
        f.to = m_rubberEnd;
        return f;
    }
    if (m_tool == tool::kText && m_textPlaced) {
        f.kind = Feedback::Kind::Text;
        f.from = m_textOrigin;
        f.to = m_caretPos;
        return f;
    }
    if (!m_dragging)
        return f;
    f.kind = m_tool == tool::kLine ? Feedback::Kind::Line : Feedback::Kind::Rect;
    f.from = m_anchor;
    f.to = m_rubberEnd;
    return f;
}

void GraphicEditor::OnPaletteColor(Color foreground, Color fill)
{
    m_foreColor = foreground;
    m_fillColor = fill;
    if (m_currentObject && ApplyPaletteColours(*m_currentObject, foreground, fill)) {
        m_doc.SetModifiedFlag();
        InvalidateObject(*m_currentObject);
    }
}

void GraphicEditor::ApplyLineStyle(int index)
{
    m_lineStyle = index;
    m_penWidth = LineWidthOfEntry(index);
}

void GraphicEditor::ApplyDashStyle(int dashKind)
{
    m_dashStyle = dashKind;
    m_dashed = 1;
}

void GraphicEditor::ApplyFillStyle(const FillStyleChoice& choice)
{
    FillSettings s{m_fillPattern, m_hatchStyle, m_fillKind, m_gradientSteps, m_gradientDirection};
    ApplyFillStyleChoice(s, choice);
    m_fillPattern = s.fillMode;
    m_hatchStyle = s.hatchStyle;
    m_fillKind = s.fillStyle;
    m_gradientSteps = s.gradientSteps;
    m_gradientDirection = s.gradientDirection;
}

void GraphicEditor::ApplyFont(const LogFont& font, Color colour)
{
    m_fontChosen = 1;
    m_logFont = font;
    m_textColor = colour;
    m_faceName = font.faceName;
}

void GraphicEditor::InsertBitmap(const std::filesystem::path& chosen)
{
    // The object takes the bytes the record will carry: the library file's header and file size.
    const LibraryBitmap read = ReadLibraryBitmap(g_workingFolder, chosen.filename().string());
    if (read.message()) {
        ShowMessage(read.message());
        return;
    }
    const BitmapCheck check = CheckBitmapBytes(read.bytes);
    if (check.result != BitmapCheck::Result::Ok) {
        ShowMessage(kNotABitmap);
        return;
    }
    const DrawingAttributes attributes = Attributes();
    CreationInput input{attributes, CRect{10, 10, 10 + check.width, 10 + check.height}, {10, 10}, {10, 10}};
    input.fileName = chosen.filename().string();
    if (const CreationRow* row = FindCreationRow(type_code::CMyBitmap))
        Place(*row, input);
    ResetToSelectTool();
}

} // namespace dcs::graphics
