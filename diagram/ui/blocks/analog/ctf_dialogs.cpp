// The transfer function blocks' dialogs with their formula pictures drawn in code.
#include "diagram/ui/blocks/analog/ctf_dialogs.h"

#include "diagram/ui/blocks/code_picture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include <variant>

namespace dcs::diagram {

namespace {

// Builds the dialogs of the two transfer function blocks and paints their formulas from text
// pieces. Both dialogs edit copies of the block's values and write them back in Apply. The first
// also takes coefficient lists as text: Check turns the texts into lists and keeps them, and Apply
// hands them to the block, so a successful Check has to come before Apply. If an input is refused,
// Restore can bring back the former gain.
QString u(const char* s) { return QString::fromUtf8(s); }

// Draws text pieces one after the other on a base line; a piece may be raised (exponent) or lowered
// (index) in a smaller font. Returns the x after the last piece.
struct Piece {
    QString text;
    int shift = 0; // -1 lowered, +1 raised
};

// The advance is measured with the font the piece was drawn in, so the next piece starts where
// this one ends. At size 15, shifted pieces are 10 pixels high, raised by 7 or lowered by 3; y
// grows downwards here, so raising subtracts.
int DrawPieces(QPainter& p, int x, int baseline, std::initializer_list<Piece> pieces, int size = 15)
{
    for (const Piece& piece : pieces) {
        QFont f("Times New Roman");
        f.setItalic(true);
        f.setPixelSize(piece.shift ? size * 2 / 3 : size);
        p.setFont(f);
        const int y = baseline - (piece.shift > 0 ? size / 2 : piece.shift < 0 ? -size / 4 : 0);
        p.drawText(x, y, piece.text);
        x += QFontMetrics(f).horizontalAdvance(piece.text);
    }
    return x;
}

// k (b_m s^m + b_(m-1) s^(m-1) + ... + b_1 s + b_0) / (a_n s^n + a_(n-1) s^(n-1) + ... + a_1 s + a_0)
void PaintRationalFunction(QPainter& p)
{
    // These are the base lines of numerator and denominator; the k and the fraction bar at 37 lie
    // between them.
    const int top = 22, bottom = 54;
    int x = DrawPieces(p, 4, 42, {{"k"}});
    const int left = x + 6;
    const int numEnd = DrawPieces(p, left, top,
                                  {{"b"}, {"m", -1}, {"s"}, {"m", 1}, {" + b"}, {"m-1", -1}, {"s"}, {"m-1", 1},
                                   {" + ... + b"}, {"1", -1}, {"s + b"}, {"0", -1}});
    const int denEnd = DrawPieces(p, left, bottom,
                                  {{"a"}, {"n", -1}, {"s"}, {"n", 1}, {" + a"}, {"n-1", -1}, {"s"}, {"n-1", 1},
                                   {" + ... + a"}, {"1", -1}, {"s + a"}, {"0", -1}});
    // The bar reaches to the end of the longer of the two lines, whose widths depend on the font
    // in use.
    p.drawLine(left - 2, 37, std::max(numEnd, denEnd) + 2, 37);
}

// 从a_n到a_0排列 with the letters as formula letters.
CodePicture* OrderCaption(const char* letter, const char* first, const char* last)
{
    // Painting happens long after this call, and the lambda copies only the pointers, so the texts
    // must outlive the widget. String literals do.
    return new CodePicture(QSize(130, 22), [=](QPainter& p) {
        QFont chinese;
        chinese.setPixelSize(13);
        // Returns the x after the word, like DrawPieces, so that words and formula letters can be
        // chained on one line.
        auto word = [&](int x, const char* text) {
            p.setFont(chinese);
            p.drawText(x, 16, u(text));
            return x + QFontMetrics(chinese).horizontalAdvance(u(text));
        };
        int x = word(0, "从");
        x = DrawPieces(p, x + 2, 16, {{letter}, {first, -1}}, 14);
        x = word(x + 2, "到");
        x = DrawPieces(p, x + 2, 16, {{letter}, {last, -1}}, 14);
        word(x + 2, "排列");
    });
}

} // namespace

CCtf1Dlg::CCtf1Dlg(const CCtf1& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CCtf1Dlg", u("连续传递函数（一）"), b, c, parent), m_initialOutput(b.m_initialOutput),
      m_gain(b.m_gain), m_denominatorText(b.m_denominatorText), m_numeratorText(b.m_numeratorText),
      m_gainBefore(b.m_gain)
{
    AddToBody(new CodePicture(QSize(330, 64), PaintRationalFunction));
    FieldGrid& pins = Group(u("输入输出变量说明及输入初值："), 2);
    AnalogInputEdit(pins, u("模拟量输入AI:"), 1070, 0);
    RealEdit(pins, u("输出初始值："), 1006, m_initialOutput);
    pins.AddText(u("模拟量输出:AO"));
    RealEdit(pins, u("比例系数："), 1015, m_gain);
    pins.NextRow();
    TextEdit(pins, u("分母系数序列："), 1016, m_denominatorText);
    TextEdit(pins, u("分子系数序列："), 1017, m_numeratorText);
    pins.Add({}, OrderCaption("a", "n", "0"));
    pins.Add({}, OrderCaption("b", "m", "0"));
}

// Remembers the gain before the base class handles the OK. Restore therefore returns to the value
// held when OK was last pressed, or to the block's gain if it never was.
void CCtf1Dlg::accept()
{
    m_gainBefore = m_gain;
    CBlockDlg::accept();
}

// Returns nothing when the input is accepted and the refusal otherwise.
CheckResult CCtf1Dlg::Check()
{
    const Ctf1DialogInput in{m_page, OpeningNumber(), m_blockNumber, m_gain, m_denominatorText, m_numeratorText};
    auto result = CheckCtf1Dialog(in, Context().NumberTaken());
    if (auto* refusal = std::get_if<DialogRefusal>(&result)) {
        // Drops the lists of an earlier successful check, so they cannot be applied along with
        // texts that were refused.
        m_lists = {};
        return *refusal;
    }
    m_lists = std::get<Ctf1Lists>(std::move(result));
    return std::nullopt;
}

// The gain is put back before ShowValues, so that the field shows the restored number.
void CCtf1Dlg::Restore(RestoreField field)
{
    CBlockDlg::Restore(field);
    if (field == RestoreField::Gain)
        m_gain = m_gainBefore;
    ShowValues();
}

void CCtf1Dlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CCtf1&>(block);
    b.m_initialOutput = m_initialOutput;
    b.m_gain = m_gain;
    b.m_denominatorText = m_denominatorText;
    b.m_numeratorText = m_numeratorText;
    // Passes on the lists parsed by Check, which belong to the two texts stored just above; the
    // texts are not parsed again here.
    b.ApplyCoefficientLists(m_lists);
}

// This block has a single time constant and an order instead of coefficient lists, so the dialog
// needs no parsing step or Check of its own.
CCtf2Dlg::CCtf2Dlg(const CCtf2& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CCtf2Dlg", u("连续传递函数（二）"), b, c, parent), m_gain(b.m_gain), m_timeConstant(b.m_timeConstant),
      m_order(b.m_order), m_initialOutput(b.m_initialOutput)
{
    QHBoxLayout* row = BodyRow();
    FieldGrid& pins = Group(u("输入输出变量说明及输入初值："), 1, row);
    AnalogInputEdit(pins, u("模拟量输入AI:"), 1070, 0);
    pins.AddText(u("模拟量输出:AO"));
    // k / (Ts + 1)^n
    row->addWidget(new CodePicture(QSize(110, 64), [](QPainter& p) {
        // The exponent is a raised piece of its own: at size 17 it is drawn 11 pixels high and 8
        // pixels above the base line.
        DrawPieces(p, 46, 24, {{"k"}}, 17);
        p.drawLine(10, 32, 100, 32);
        DrawPieces(p, 12, 54, {{"(Ts + 1)"}, {"n", 1}}, 17);
    }));
    FieldGrid& params = Area(2);
    RealEdit(params, u("比例系数："), 1015, m_gain);
    RealEdit(params, u("时间常数："), 1022, m_timeConstant);
    IntegerEdit(params, u("阶数："), 1023, m_order);
    RealEdit(params, u("输出初始值："), 1006, m_initialOutput);
}

void CCtf2Dlg::Apply(CQvRect& block) const
{
    // Common values go first through the base class, then the four parameters are copied as they
    // stand in the dialog.
    CBlockDlg::Apply(block);
    auto& b = static_cast<CCtf2&>(block);
    b.m_gain = m_gain;
    b.m_timeConstant = m_timeConstant;
    b.m_order = m_order;
    b.m_initialOutput = m_initialOutput;
}

} // namespace dcs::diagram
