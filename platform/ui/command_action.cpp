// Actions of numbered commands.
#include "platform/ui/command_action.h"

#include <memory>

namespace dcs::ui {

namespace {

// Keeps `action`'s keys holding the one its text shows: the key of the text it had before goes, the
// key of its text now comes first.
void takeShownKey(QAction& action)
{
    auto taken = std::make_shared<QKeySequence>();
    const auto follow = [&action, taken] {
        const QKeySequence key = shownKey(action.text());
        if (key == *taken)
            return;
        QList<QKeySequence> keys = action.shortcuts();
        if (!taken->isEmpty())
            keys.removeAll(*taken);
        if (!key.isEmpty()) {
            keys.removeAll(key);
            keys.prepend(key);
        }
        *taken = key;
        action.setShortcuts(keys);
    };
    follow();
    QObject::connect(&action, &QAction::changed, &action, follow);
}

} // namespace

QKeySequence shownKey(const QString& menuText)
{
    const qsizetype tab = menuText.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {};
    const QKeySequence key = QKeySequence::fromString(menuText.mid(tab + 1).trimmed(), QKeySequence::PortableText);
    if (key.count() != 1 || key[0].key() == Qt::Key_unknown)
        return {};
    return key;
}

QAction* makeCommandAction(QObject& parent, int id, const QString& text, const QIcon& icon, const QString& tip,
                           std::function<void(int id)> onTrigger)
{
    auto* a = new QAction(text, &parent);
    a->setObjectName(QString("command%1").arg(id));
    a->setData(id);
    if (!tip.isEmpty()) {
        a->setToolTip(tip);
        a->setStatusTip(tip);
    } else if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
        // Qt's own tip is the text without its mnemonic and dots; the key is not part of it.
        a->setToolTip(text.left(tab).remove(QLatin1String("...")).remove(QLatin1Char('&')).trimmed());
    }
    if (!icon.isNull())
        a->setIcon(icon);
    a->setIconVisibleInMenu(false);
    takeShownKey(*a);
    QObject::connect(a, &QAction::triggered, &parent, [id, onTrigger = std::move(onTrigger)] { onTrigger(id); });
    return a;
}

} // namespace dcs::ui
