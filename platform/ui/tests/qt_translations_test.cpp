// Qt's own dialogs speak Chinese once the program has installed Qt's translation.
#include "platform/ui/qt_translations.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, QtsOwnDialogsSpeakChinese)
{
    ASSERT_TRUE(dcs::ui::installQtTranslations()) << "Debian's qt6-translations-l10n is installed by the set-up";
    // The other tests of this program see Qt's English texts again.
    const auto removeTranslators = qScopeGuard([] {
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    });

    QFontDialog fonts;
    EXPECT_EQ(fonts.windowTitle(), QString::fromUtf8("选择字体"));
    const auto* buttons = fonts.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("取消"));

    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("是(Y)").remove('&'));
}

} // namespace
