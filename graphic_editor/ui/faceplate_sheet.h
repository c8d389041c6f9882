// The faceplate sheet COperSet1 ("设置"): its first page CAdjuster1 (dialog 240 "手操器类型") chooses
// one of the seven faceplate kinds, which adds that kind's page (CAdjuster2 to CAdjuster8) as the
// second tab, where the button texts are typed. OK appends the chosen kind's faceplate to the
// active picture. The pages live as long as the sheet, so their texts stay from one use to the next.
#pragma once

#include "graphics/model/display_dialog_data.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace dcs::graphics {

class CGraphicApp;
struct FaceplateKind;

// A kind page: the button texts of one kind, exchanged with its edits.
class CAdjusterPage : public QWidget {
public:
    CAdjusterPage(const FaceplateKind& kind, const std::vector<int>& editIds, int linkCount);
    // true: the edits into the members; false: the members into the edits.
    virtual void DoDataExchange(bool save);
    const FaceplateKind& Kind() const { return m_kind; }
    QLineEdit* ButtonEdit(int n) const { return m_buttonEdits.at(static_cast<std::size_t>(n - 1)); }

protected:
    const FaceplateKind& m_kind;

public:
    std::vector<std::string> m_buttonTexts;

protected:
    std::vector<QLineEdit*> m_buttonEdits;
};

// The damper page: besides its four button texts, three link points picked with the point browser.
class CAdjuster2 : public CAdjusterPage {
public:
    CAdjuster2();
    void DoDataExchange(bool save) override;
    void OnBrowseLink(int n); // 1 to 3
    QLineEdit* LinkEdit(int n) const { return m_linkEdits.at(static_cast<std::size_t>(n - 1)); }

    std::array<BrowseState, 3> m_browse;
    std::array<std::string, 3> m_links;

private:
    std::array<QLineEdit*, 3> m_linkEdits{};
};

class CAdjuster3 : public CAdjusterPage { public: CAdjuster3(); };
class CAdjuster4 : public CAdjusterPage { public: CAdjuster4(); };
class CAdjuster5 : public CAdjusterPage { public: CAdjuster5(); };
class CAdjuster66 : public CAdjusterPage { public: CAdjuster66(); };
class CAdjuster7 : public CAdjusterPage { public: CAdjuster7(); };
class CAdjuster8 : public CAdjusterPage { public: CAdjuster8(); };

class COperSet1;

// The kind page (dialog 240): the kind chooser, the kind pages and the generator.
class CAdjuster1 : public QWidget {
public:
    CAdjuster1(CGraphicApp& app, COperSet1& sheet);
    ~CAdjuster1() override;

    void OnSelchangeKind();
    // Leaves the first page and the page of the chosen kind as the sheet's tabs.
    void ShowKindPage();
    // Appends the faceplate of the chosen kind to the active picture; nothing without a kind.
    void OnApply();
    // The text of the chooser's selected item; empty without a selection.
    std::string SelectedKind() const;
    QComboBox* KindCombo() const { return m_kind; }
    // The kind page of a kind (in the chooser's order).
    CAdjusterPage& Page(std::size_t k) const { return *m_pages.at(k); }

private:
    CGraphicApp& m_app;
    COperSet1& m_sheet;
    QComboBox* m_kind;
    std::vector<std::unique_ptr<CAdjusterPage>> m_pages;
};

class COperSet1 : public QDialog {
public:
    COperSet1(CGraphicApp& app, QWidget* parent = nullptr);
    ~COperSet1() override;
    int exec() override;
    void accept() override;

    QTabWidget* Tabs() const { return m_tabs; }
    CAdjuster1& KindPage() const { return *m_page0; }

private:
    QTabWidget* m_tabs;
    CAdjuster1* m_page0;
};

} // namespace dcs::graphics
