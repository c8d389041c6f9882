// A drawing context that only counts its drawing calls and stops a drawing by throwing Full after
// a bound, for running the drawings of damaged pictures (a figure may ask for very many lines)
// without drawing them.
#pragma once

#include "platform/draw/draw_context.h"

#include <string>
#include <vector>

namespace dcs {

class CountingContext : public DrawContext {
public:
    struct Full {};
    explicit CountingContext(int bound = 20000) : m_bound(bound) {}

    void SetPen(const LogPen&) override {}
    void SetNullPen() override {}
    void SetBrush(const LogBrush&) override {}
    void SetNullBrush() override {}
    void Save() override {}
    void Restore() override {}
    void Line(CPoint, CPoint) override { count(); }
    void Polyline(const std::vector<CPoint>&) override { count(); }
    void Polygon(const std::vector<CPoint>&) override { count(); }
    void Rectangle(const CRect&) override { count(); }
    void Ellipse(const CRect&) override { count(); }
    void RoundRect(const CRect&, int, int) override { count(); }
    void Arc(const CRect&, CPoint, CPoint) override { count(); }
    void Pie(const CRect&, CPoint, CPoint) override { count(); }
    void FillRect(const CRect&, Color) override { count(); }
    void InvertRect(const CRect&) override { count(); }
    void SetFont(const LogFont& font) override { m_height = font.height; }
    void SetBackground(bool, Color) override {}
    void SetFont(const std::string&, int height) override { m_height = height; }
    void SetTextColor(Color) override {}
    void Text(int, int, const std::string&) override { count(); }
    int TextWidth(const std::string& utf8) override { return 6 * static_cast<int>(utf8.size()); }
    int TextHeight() override { return m_height; }
    void IntersectClipRect(const CRect&) override {}
    void ResetClip() override {}

    int calls() const { return m_calls; }

private:
    void count()
    {
        if (++m_calls > m_bound)
            throw Full{};
    }
    int m_bound;
    int m_calls = 0;
    int m_height = 0;
};

} // namespace dcs
