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

#include <memory>
#include <string>

namespace dcs::diagram::test {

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

    BlockDialogContext Context() { return BlockDialogContext{doc, log, points, folder}; }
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

    CDovoDoc doc;
    dovotest::ScriptedLog log;
    PointDatabase points;
    std::filesystem::path folder;
};

} // namespace dcs::diagram::test
