// Actions of numbered commands.
#include "platform/ui/command_action.h"

namespace dcs::ui {

QAction* makeCommandAction(QObject& parent, int id, const QString& text, const QIcon& icon, const QString& tip,
                           std::function<void(int id)> onTrigger)
{
    auto* a = new QAction(text, &parent);
    a->setObjectName(QString("command%1").arg(id));
    a->setData(id);
    if (!tip.isEmpty()) {
        a->setToolTip(tip);
        a->setStatusTip(tip);
    }
    if (!icon.isNull())
        a->setIcon(icon);
    a->setIconVisibleInMenu(false);
    QObject::connect(a, &QAction::triggered, &parent, [id, onTrigger = std::move(onTrigger)] { onTrigger(id); });
    return a;
}

} // namespace dcs::ui
