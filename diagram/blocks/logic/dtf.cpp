/*
 * Keeps a discrete transfer function in two forms, the coefficient texts and the values normalised
 * by a0, and moves both through three record layouts. ApplyLists sets the orders and normalised
 * values from parsed lists but leaves the texts alone. The run and online records share the head
 * and text-list writers, so a change to either helper alters both layouts. Draw takes only the
 * gain from the parameters, so edited coefficients don't show on the face.
 */
#include "diagram/blocks/logic/dtf.h"

#include "diagram/blocks/common/block_face.h"
#include "diagram/blocks/logic/symbol_face.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CDtf)

CDtf::CDtf(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::DTF, 2); }

// Needs a nonzero first denominator value, since everything is divided by it. Denominator {2, 4}
// with numerator {6} gives orders 1 and 0, m_denominator[0] = 2 and m_leadingRatio = 3; slots past
// the end of a list become 0.
void CDtf::ApplyLists(const DtfLists& lists)
{
    const auto at = [](const std::vector<double>& v, std::size_t i) { return i < v.size() ? v[i] : 0.0; };
    const double a0 = at(lists.denominator, 0);
    m_denominatorOrder = static_cast<std::int32_t>(lists.denominator.size()) - 1;
    m_numeratorOrder = static_cast<std::int32_t>(lists.numerator.size()) - 1;
    for (std::size_t i = 0; i < kCoefficients; ++i) {
        m_denominator[i] = at(lists.denominator, i + 1) / a0;
        m_numerator[i] = at(lists.numerator, i + 1) / a0;
    }
    m_leadingRatio = at(lists.numerator, 0) / a0;
}

void CDtf::ExchangeParams(CArchive& ar)
{
    // The orders go through ExchangeWord here, while the run record writes them with WriteInt.
    ExchangeWord(ar, m_denominatorOrder);
    ExchangeWord(ar, m_numeratorOrder);
    for (double& v : m_denominator)
        ar.Exchange(v);
    for (double& v : m_numerator)
        ar.Exchange(v);
    ar.ExchangeAll(m_gain, m_leadingRatio, m_denominatorText, m_numeratorText, m_samplingTime, m_initialOutput);
}

void CDtf::WriteDerivedHead(CArchive& ar) const
{
    // The two doubles before the orders take 16 bytes; the error offset in ExchangeRunParams
    // relies on that.
    ar.WriteDouble(m_initialOutput);
    ar.WriteDouble(m_leadingRatio);
    ar.WriteInt(m_denominatorOrder);
    ar.WriteInt(m_numeratorOrder);
    ar.WriteDouble(m_gain);
    ar.WriteDouble(m_samplingTime);
}

void CDtf::WriteTextLists(CArchive& ar) const
{
    for (const std::string* text : {&m_denominatorText, &m_numeratorText}) {
        std::vector<double> values = ReadCoefficients(*text, kCoefficients);
        ar.WriteInt(static_cast<std::int32_t>(values.size()));
        // Padding makes each list the same size whatever its count: "1., 1., " writes the count 2,
        // then 1, 1 and zeros up to kCoefficients.
        values.resize(kCoefficients, 0.0);
        for (double v : values)
            ar.WriteDouble(v);
    }
}

void CDtf::ExchangeRunParams(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteDerivedHead(ar);
        for (double v : m_denominator)
            ar.WriteDouble(v);
        for (double v : m_numerator)
            ar.WriteDouble(v);
        WriteTextLists(ar);
        return;
    }
    // Everything is read first and taken only when it fits the block.
    const std::size_t at = ar.offset();
    const double initialOutput = ar.ReadDouble(), ratio = ar.ReadDouble();
    const std::int32_t denominatorOrder = ar.ReadInt(), numeratorOrder = ar.ReadInt();
    const double gain = ar.ReadDouble(), sampling = ar.ReadDouble();
    std::array<double, kCoefficients> denominator{}, numerator{};
    for (double& v : denominator)
        v = ar.ReadDouble();
    for (double& v : numerator)
        v = ar.ReadDouble();
    std::string texts[2];
    for (std::string& text : texts) {
        const std::int32_t count = ar.ReadInt();
        // Checked before the values are used; the offset steps back 4 bytes to the count just
        // read.
        if (count < 0 || count > kCoefficients)
            ar.FailAt(ArchiveError::Kind::BadValue, "transfer function list of " + std::to_string(count) + " numbers",
                      ar.offset() - 4);
        for (int i = 0; i < kCoefficients; ++i) {
            // Padding slots are read too, or the next list would start at the wrong place.
            const double v = ar.ReadDouble();
            if (i < count) {
                char number[64];
                // Text is rebuilt with six decimals, so 1.5 comes back as "1.500000,".
                std::snprintf(number, sizeof number, "%f,", v);
                text += number;
            }
        }
    }
    // An order is the list length minus one, so it has to stay below kCoefficients.
    if (denominatorOrder < 0 || denominatorOrder >= kCoefficients || numeratorOrder < 0 ||
        numeratorOrder >= kCoefficients)
        ar.FailAt(ArchiveError::Kind::BadValue, "transfer function orders outside 0..19", at + 16);
    m_initialOutput = initialOutput;
    m_leadingRatio = ratio;
    m_denominatorOrder = denominatorOrder;
    m_numeratorOrder = numeratorOrder;
    m_gain = gain;
    m_samplingTime = sampling;
    m_denominator = denominator;
    m_numerator = numerator;
    m_denominatorText = texts[0];
    m_numeratorText = texts[1];
}

void CDtf::WriteOnlineParams(CArchive& ar) const
{
    WriteDerivedHead(ar);
    for (std::size_t i = 0; i < kCoefficients; ++i) {
        ar.WriteDouble(m_denominator[i]);
        ar.WriteDouble(m_numerator[i]);
    }
    WriteTextLists(ar);
}

namespace {

// One line of the face's fraction, with the places of its exponents.
struct FaceLine {
    std::string text;
    std::vector<std::pair<int, int>> exponents; // index, width of the line in front of it
};

// Builds the text and notes where each exponent belongs. The denominator {1, -0.5, 0, 2} gives
// "1-0.5z", blanks, "+2z", blanks, with exponents at indices 1 and 3; zero terms vanish.
FaceLine faceLine(DrawContext& dc, const std::vector<double>& c, bool numerator)
{
    FaceLine line;
    bool earlier = false;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i] == 0.0)
            continue;
        // A numerator's first visible term takes no plus sign, even when its constant is zero.
        const bool signed_ = i > 0 && (!numerator || earlier);
        if (signed_)
            line.text += c[i] < 0 ? "-" : "+";
        else if (c[i] < 0)
            line.text += "-";
        // A factor of 1 or -1 is left out before z, but a constant is written in full.
        if (i == 0 || (c[i] != 1.0 && c[i] != -1.0))
            line.text += FormatG(c[i] < 0 ? -c[i] : c[i]);
        if (i > 0) {
            line.text += "z";
            line.exponents.push_back({static_cast<int>(i), dc.TextWidth(line.text)});
            // The blanks leave room for the smaller exponent drawn later, one more when it has two
            // digits.
            line.text += "   ";
            if (i > 9)
                line.text += " ";
        }
        earlier = true;
    }
    return line;
}

} // namespace

void CDtf::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    const SymbolBox s = SymbolBoxOf(*this);
    dc.Save();
    dc.SetFont("Arial", 15);
    // The face shows the gain over 1 + z^-1 whatever the coefficients are.
    const std::vector<double> denominatorList = {1.0, 1.0}, numeratorList = {1.0};
    FaceLine den = faceLine(dc, denominatorList, false);
    FaceLine num;
    std::string gainText;
    if (numeratorList.size() == 1)
        num.text = FormatG(numeratorList[0] * m_gain);
    else if (numeratorList.empty())
        num.text = FormatG(m_gain);
    else {
        num = faceLine(dc, numeratorList, true);
        if (m_gain != 1.0)
            gainText = FormatG(m_gain);
    }
    const int h = dc.TextHeight();
    const int wN = dc.TextWidth(num.text), wD = dc.TextWidth(den.text), W = std::max(wN, wD);
    const int wK = gainText.empty() ? 0 : dc.TextWidth(gainText), hK = gainText.empty() ? 0 : h;
    // y falls from s.T to s.B. With text 15 high, a box 50 high puts the bar at s.T - 26; one 30
    // high can't hold both lines, so the bar goes just below the first, at s.T - 16.
    const int barY = h + h + 3 < s.T - s.B ? s.T + (s.B - s.T) / 2 - 1 : s.T - h - 1;
    const int barFrom = W + wK > s.R - s.L ? s.L + wK + 1 : s.L + wK + 1 + (s.R - s.L - W - wK) / 2;
    const int F = std::max(2, (s.R - s.L - W - wK) / 2);
    // In that box of 50 the numerator starts at s.T - 9 and ends above the bar; the cap keeps tall
    // text from starting above the box.
    int numY = s.T + (s.B - s.T) / 2 + 1 + h;
    if (numY >= s.T)
        numY = s.T - 1;
    const int x = s.L + F + wK + 1;
    const int numX = x + (wN < W ? (W - wN) / 2 : 0), denX = x + (wD < W ? (W - wD) / 2 : 0);
    dc.IntersectClipRect(CRect{s.L, s.T, s.R, s.B});
    if (barY > s.B)
        dc.Line({barFrom, barY}, {std::min(barFrom + W, s.R), barY});
    if (!gainText.empty())
        dc.Text(s.L + F, s.T - std::max(2, (s.T - s.B - hK) / 2), gainText);
    dc.Text(numX, numY, num.text);
    dc.Text(denX, barY - 2, den.text);
    dc.Restore();
    DrawFaceLabel(dc, *this);
    // Exponents are drawn after Restore, free of the symbol box's clip. Their offsets were
    // measured in the size 15 font, so each lands right behind its z.
    dc.SetFont("Arial", 10);
    char exponent[16];
    for (const auto& [index, width] : num.exponents) {
        std::snprintf(exponent, sizeof exponent, "-%d", index);
        dc.Text(numX + width, numY, exponent);
    }
    for (const auto& [index, width] : den.exponents) {
        std::snprintf(exponent, sizeof exponent, "-%d", index);
        dc.Text(denX + width, barY - 1, exponent);
    }
}

} // namespace dcs::diagram
