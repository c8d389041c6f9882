// What the block dialog tests share: a document of station 1 with blocks placed on its pages, a log
// that records the messages, a point database, and the dialogs' controls found by their ids,
// typed into and confirmed through the real widgets.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/testing/analog_test_util.h"
#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/testing/scripted_log.h"
#include "pointdb/point_database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dcs::diagram::test {

// A point record of the list, as the point database holds it.
template <class Record, class List>
void AddPoint(List& list, int number, int station, const char* tag, const char* description)
{
    auto r = std::make_shared<Record>();
    r->m_pointNumber = number;
    r->m_station = station;
    r->m_tag = tag;
    r->m_description = description;
    list.AddTail(r);
}

// A point list's entry: the tag, ten blanks, the description.
inline QString Entry(const char* tag, const char* description)
{
    return QString::fromUtf8(tag) + QString(10, ' ') + QString::fromUtf8(description);
}

class DialogFixture : public ::testing::Test {
protected:
    DialogFixture() { doc.m_station = 1; }

    // A block of class T at page/number with a fresh sequence number, added to the document.
    template <class T>
    T& Place(int page, int number, CRect rect = CRect{100, -100, 160, -160})
    {
        auto b = std::make_shared<T>(rect);
        b->m_page = page;
        b->m_blockNumber = number;
        b->rectCount = *doc.AllocateSequenceNumber();
        T& raw = *b;
        doc.AddObject(b);
        return raw;
    }

    // A block of any class by its class name, placed the same way.
    CQvRect& PlaceClass(std::string_view className, int page, int number, CRect rect = CRect{100, -100, 160, -200})
    {
        auto b = makeBlock(className, rect);
        b->m_page = page;
        b->m_blockNumber = number;
        b->rectCount = *doc.AllocateSequenceNumber();
        CQvRect& raw = *b;
        doc.AddObject(b);
        return raw;
    }

    BlockDialogContext Context()
    {
        BlockDialogContext c{doc, log, points, folder};
        c.debugRunning = &debugging;
        return c;
    }
    // The block's dialog as the registry makes it.
    std::unique_ptr<CBlockDlg> Open(CQvRect& block)
    {
        const BlockDialogEntry* entry = BlockDialogs().Find(block);
        EXPECT_TRUE(entry) << block.GetRuntimeClass()->m_lpszClassName;
        if (!entry)
            return nullptr;
        auto dlg = entry->make(block, Context(), nullptr);
        dlg->show();
        return dlg;
    }

    static QLineEdit* Edit(QWidget* w, int id)
    {
        auto* e = w->findChild<QLineEdit*>(QString("edit%1").arg(id));
        EXPECT_TRUE(e) << "edit" << id;
        return e;
    }
    static QComboBox* Combo(QWidget* w, int id)
    {
        auto* c = w->findChild<QComboBox*>(QString("combo%1").arg(id));
        EXPECT_TRUE(c) << "combo" << id;
        return c;
    }
    static QListWidget* List(QWidget* w, int id)
    {
        auto* l = w->findChild<QListWidget*>(QString("list%1").arg(id));
        EXPECT_TRUE(l) << "list" << id;
        return l;
    }
    static QRadioButton* Radio(QWidget* w, int id)
    {
        auto* r = w->findChild<QRadioButton*>(QString("radio%1").arg(id));
        EXPECT_TRUE(r) << "radio" << id;
        return r;
    }
    // Replaces the edit's text as a user would.
    static void Type(QWidget* w, int id, const QString& text)
    {
        QLineEdit* e = Edit(w, id);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // Chooses an item of a drop-down list as a user would (the list's "activated").
    static void Choose(QWidget* w, int id, int index)
    {
        QComboBox* c = Combo(w, id);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // Types the texts, chooses the list items and clicks the radio buttons (on their round mark),
    // in that order, as a user would.
    static void Fill(QWidget* w, const std::vector<std::pair<int, const char*>>& typed,
                     const std::vector<std::pair<int, int>>& chosen, const std::vector<int>& clicked = {})
    {
        for (const auto& [id, text] : typed)
            Type(w, id, QString::fromUtf8(text));
        for (const auto& [id, item] : chosen)
            Choose(w, id, item);
        for (int id : clicked) {
            QRadioButton* r = Radio(w, id);
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
        }
    }
    // Takes the block off the document again.
    void Remove(const CQvRect& block)
    {
        std::erase_if(doc.Objects(), [&](const auto& o) { return o.get() == &block; });
    }
    // Clicks a list entry (selection change), optionally twice (double click).
    static void ClickEntry(QListWidget* list, const QString& text, bool twice = false)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.front());
        if (twice)
            emit list->itemDoubleClicked(found.front());
    }
    static QStringList Entries(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QString Selected(QListWidget* list)
    {
        const auto s = list->selectedItems();
        return s.isEmpty() ? QString() : s.front()->text();
    }
    // "确定" clicked; true when the dialog closed with it.
    static bool PressOk(CBlockDlg& dlg)
    {
        if (!dlg.isVisible())
            dlg.show();
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        return dlg.result() == QDialog::Accepted && !dlg.isVisible();
    }
    std::string LastMessage() const { return log.shown.empty() ? std::string() : log.shown.back().text; }

    // Wires the block's first inputs (one per control id, in pin order), opens its dialog, expects
    // those controls disabled, lets `fill` complete the dialog, confirms it and expects every input
    // value kept (12.5 for analog, 0 for digital inputs).
    void ExpectWiredInputsDisabledAndKept(CQvRect& block, const std::vector<int>& inputControls,
                                          const std::function<void(CBlockDlg&)>& fill = {})
    {
        for (std::size_t i = 0; i < inputControls.size(); ++i)
            block.m_inputLines[i] = 100 + static_cast<int>(i);
        for (double& v : block.m_aiValues)
            v = 12.5;
        for (int& v : block.m_diValues)
            v = 0;
        auto dlg = Open(block);
        ASSERT_TRUE(dlg);
        if (fill)
            fill(*dlg);
        for (int id : inputControls) {
            QWidget* control = dlg->findChild<QWidget*>(QString("edit%1").arg(id));
            if (!control)
                control = dlg->findChild<QWidget*>(QString("combo%1").arg(id));
            ASSERT_TRUE(control) << id;
            EXPECT_FALSE(control->isEnabled()) << id;
        }
        ASSERT_TRUE(PressOk(*dlg)) << LastMessage();
        dlg->Apply(block);
        for (double v : block.m_aiValues)
            EXPECT_EQ(v, 12.5);
        for (int v : block.m_diValues)
            EXPECT_EQ(v, 0);
    }

    CDovoDoc doc;
    // The editor's debugging flag, as the dialogs read it.
    int debugging = 0;
    dovotest::ScriptedLog log;
    PointDatabase points;
    std::filesystem::path folder;
};

} // namespace dcs::diagram::test
