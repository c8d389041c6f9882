// The page dialogs: the new-page dialog (301 "新建页"), the page-properties dialog (302 "页属性"),
// the page-information dialog that previews the title block of the page shown (369 "页面信息设置")
// and the modeless page list (300 "页切换") from which the user switches pages.
#pragma once

#include "diagram/ui/tool_window.h"
#include "platform/log/log.h"

#include <QDialog>
#include <QLineEdit>

#include <string>
#include <vector>

namespace dcs::diagram {

class CHExtListBox;

class CNewPageDlg : public QDialog {
    Q_OBJECT
public:
    // `entries`: the document's page list, to refuse a page number that exists.
    CNewPageDlg(Log& log, const std::vector<std::string>& entries, QWidget* parent = nullptr);

    int m_page = 0;
    QString m_title;
    int m_period = 1;

    // Shows the members in the fields (before exec).
    void Load();
    void accept() override;

private:
    Log& m_log;
    const std::vector<std::string>& m_entries;
    QLineEdit* m_pageEdit;
    QLineEdit* m_titleEdit;
    QLineEdit* m_periodEdit;
};

class CPagePropDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPagePropDlg(Log& log, QWidget* parent = nullptr);

    QString m_title;
    int m_period = 1;
    int m_sheet = 0;
    QString m_designUnit;
    QString m_userUnit;
    QString m_designer;
    QString m_checker;

    void Load();
    void accept() override;

private:
    Log& m_log;
    QLineEdit* m_titleEdit;
    QLineEdit* m_periodEdit;
    QLineEdit* m_sheetEdit;
    QLineEdit* m_designUnitEdit;
    QLineEdit* m_userUnitEdit;
    QLineEdit* m_designerEdit;
    QLineEdit* m_checkerEdit;
};

// What the page-information dialog previews.
struct TitleBlockPreview {
    std::string designUnit, userUnit, designer, checker, pageTitle, date, sheets;
};

class CPageInfoDlg : public QDialog {
    Q_OBJECT
public:
    CPageInfoDlg(TitleBlockPreview preview, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TitleBlockPreview m_preview;
};

class CPageListDlg : public ToolWindow {
    Q_OBJECT
public:
    explicit CPageListDlg(QWidget* parent = nullptr);

    // Takes the current page, its title and the page list, fills the list and selects the
    // current page's entry.
    void Open(int page, const std::string& title, const std::vector<std::string>& entries);
    // A page was added (page, title).
    void Added(int page, const std::string& title);
    // The view changed the list: fills it again.
    void Refresh(int page, const std::string& title, const std::vector<std::string>& entries);
    // Selects the entry of the current page (after a jump).
    void SelectCurrent(int page, const std::string& title);

    int m_currentPage = 1;
    std::string m_currentTitle;
    std::vector<std::string> m_entries;
    CHExtListBox* List() const { return m_list; }

signals:
    // The user picked a page.
    void pageChosen(int page, QString title);

private:
    void Fill();
    void OnSelChange();

    CHExtListBox* m_list;
    bool m_filling = false;
};

} // namespace dcs::diagram
