// Test helper: the record tree and list of an opened test project, side by side as in the main
// window, the dialogs they open answered by a script, and the rows read back.
#pragma once

#include "history/editor/testing/parvek_fixture.h"
#include "history/editor/ui/parvek_dialog.h"
#include "history/editor/ui/parvek_view.h"
#include "history/editor/ui/tree_view.h"

#include <QHeaderView>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dcs::history::viewtest {

// Nested dialogs are answered by `run` for as long as the object lives; each dialog's class is
// recorded.
struct DialogScript {
    std::vector<std::string> opened;
    explicit DialogScript(std::function<int(QDialog&)> run)
    {
        ParvekDialog::SetNestedRunner([this, run = std::move(run)](QDialog& d) {
            opened.push_back(d.metaObject()->className() + std::string(":") + d.objectName().toStdString());
            return run(d);
        });
    }
    ~DialogScript() { ParvekDialog::SetNestedRunner({}); }
};

struct Views {
    testing::ParvekProject project;
    std::unique_ptr<CParvekDoc> doc;
    std::unique_ptr<QWidget> window;
    CTree* tree = nullptr;
    CParvekView* view = nullptr;
    QString count;

    // Opens the project (its definitions written before), with the user's rights.
    explicit Views(const std::string& tag, int rights = 2, bool open = false) : project(tag)
    {
        project.app.m_nUserRight = rights;
        if (open)
            Open();
    }

    void Open()
    {
        doc = project.opened();
        window = std::make_unique<QWidget>();
        tree = new CTree(*doc, window.get());
        view = new CParvekView(*doc, window.get());
        tree->SetListView(view);
        view->SetTree(tree);
        view->m_showCount = [this](const QString& text) { count = text; };
        tree->setGeometry(0, 0, 200, 400);
        view->setGeometry(200, 0, 800, 400);
        window->resize(1000, 400);
        window->show();
        view->OnInitialUpdate();
        tree->OnInitialUpdate();
    }

    void Select(RecordKind kind, std::int32_t group = 0) { tree->SelectKindNode(kind, group); }

    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            texts.push_back(us(view->topLevelItem(i)->text(column)));
        return texts;
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (int c = 0; c < view->columnCount(); ++c)
            titles.push_back(us(view->headerItem()->text(c)));
        return titles;
    }
    std::vector<std::string> GroupNodes() const
    {
        std::vector<std::string> texts;
        QTreeWidgetItem* groups = tree->KindNode(RecordKind::RecallGroups);
        for (int i = 0; i < groups->childCount(); ++i)
            texts.push_back(us(groups->child(i)->text(0)));
        return texts;
    }
    void ClickHeader(int column) { view->header()->sectionClicked(column); }
    void SelectRowAt(int row)
    {
        view->clearSelection();
        view->topLevelItem(row)->setSelected(true);
    }
};

template <class T>
T* field(QWidget& w, const char* id)
{
    auto* f = w.findChild<T*>(id);
    EXPECT_NE(f, nullptr) << id;
    return f;
}

inline void press(QWidget& w, const char* id)
{
    if (auto* b = field<QPushButton>(w, id))
        b->click();
}

} // namespace dcs::history::viewtest
