// The notification-area icon: the record kept here, the desktop's tray behind a small shell.
#include "platform/ui/tray_icon.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace dcs::ui {

namespace {

// Carries a program's icon to the desktop's notification area and its clicks back to the program.
// SetIcon fills the record, picks add, modify or delete and hands both to the shell, which drives
// a QSystemTrayIcon. A click comes back as an activation reason, becomes a mouse message and is
// posted to the record's window as a TrayCallbackEvent; OnTrayNotification turns such an id and
// mouse message into a menu or a command. Icons and menus come from two maps shared by the whole
// process, and an id must be registered before it is used.
std::map<unsigned, QIcon>& iconResources()
{
    static std::map<unsigned, QIcon> icons;
    return icons;
}

// Holds functions and not menus, so each load builds its menu by a call and hands it to the caller
// to own.
std::map<unsigned, std::function<std::unique_ptr<QMenu>()>>& menuResources()
{
    static std::map<unsigned, std::function<std::unique_ptr<QMenu>()>> menus;
    return menus;
}

// 0 stands for a reason with no mouse message, and the caller posts nothing for it.
unsigned mouseMessageOf(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        return kTrayRightButtonUp;
    case QSystemTrayIcon::DoubleClick:
        return kTrayLeftDoubleClick;
    case QSystemTrayIcon::Trigger:
        return kTrayLeftButtonUp;
    case QSystemTrayIcon::MiddleClick:
        return kTrayMiddleButtonUp;
    default:
        return 0;
    }
}

// Qt's tray icon: there when the desktop has a notification area.
class DesktopTrayShell : public TrayShell {
public:
    bool notify(Call call, const TrayIconRecord& record) override
    {
        if (call == Call::Delete) {
            const bool wasShown = m_icon && m_icon->isVisible();
            m_icon.reset();
            return wasShown;
        }
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return false;
        if (!m_icon) {
            if (call == Call::Modify)
                return false;
            m_icon = std::make_unique<QSystemTrayIcon>();
        }
        m_record = record;
        if (record.flags & TrayIconRecord::kIconFlag)
            m_icon->setIcon(record.icon);
        if (record.flags & TrayIconRecord::kTipFlag)
            m_icon->setToolTip(record.tip);
        // The old connection goes first; otherwise a click after several notify calls would post
        // one callback for each of them.
        QObject::disconnect(m_icon.get(), &QSystemTrayIcon::activated, nullptr, nullptr);
        if (record.flags & TrayIconRecord::kMessageFlag)
            QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
                             [this](QSystemTrayIcon::ActivationReason reason) {
                                 // m_record is read when the click comes, so the callback uses the
                                 // latest record.
                                 if (const unsigned mouse = mouseMessageOf(reason))
                                     postTrayCallback(m_record, mouse);
                             });
        m_icon->show();
        return true;
    }

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    TrayIconRecord m_record;
};

} // namespace

TrayCallbackEvent::TrayCallbackEvent(unsigned message, unsigned id, unsigned mouseMessage)
    : QEvent(eventType()), m_message(message), m_id(id), m_mouseMessage(mouseMessage)
{
}

QEvent::Type TrayCallbackEvent::eventType()
{
    // Registered once: a further registerEventType call would give another number, and sender and
    // receiver must compare the same one.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

std::unique_ptr<TrayShell> makeDesktopTrayShell()
{
    return std::make_unique<DesktopTrayShell>();
}

void postTrayCallback(const TrayIconRecord& record, unsigned mouseMessage)
{
    // window is a QPointer and null once the widget is destroyed, so nothing is posted to a dead
    // one; Qt deletes the event after delivery.
    if ((record.flags & TrayIconRecord::kMessageFlag) && record.window)
        QCoreApplication::postEvent(record.window, new TrayCallbackEvent(record.callbackMessage, record.id, mouseMessage));
}

CTrayIcon::CTrayIcon(unsigned iconId, std::unique_ptr<TrayShell> shell) : m_shell(std::move(shell))
{
    m_record.id = iconId;
}

CTrayIcon::~CTrayIcon()
{
    SetIcon(QIcon());
}

// Only stored here: the notification area learns of it with the next SetIcon.
void CTrayIcon::SetNotificationWnd(QWidget* window, unsigned message)
{
    m_record.window = window;
    m_record.callbackMessage = message;
}

bool CTrayIcon::SetIcon(unsigned iconResourceId)
{
    return SetIcon(iconResourceId == 0 ? QIcon() : LoadIconResource(iconResourceId));
}

bool CTrayIcon::SetIcon(const QIcon& icon, const QString* tip)
{
    // shown() looks at the icon in the record, so the call is chosen before the record is
    // overwritten.
    TrayShell::Call call = TrayShell::Call::Add;
    if (!icon.isNull()) {
        call = shown() ? TrayShell::Call::Modify : TrayShell::Call::Add;
    } else {
        if (!shown())
            return true;
        call = TrayShell::Call::Delete;
    }
    m_record.flags = 0;
    m_record.icon = icon;
    if (!icon.isNull())
        m_record.flags |= TrayIconRecord::kIconFlag;
    // A call without a tip keeps the earlier one, which is then sent again; an empty tip clears
    // it.
    if (tip)
        m_record.tip = tip->left(TrayIconRecord::kTipLength);
    if (!m_record.tip.isEmpty())
        m_record.flags |= TrayIconRecord::kTipFlag;
    if (m_record.window && m_record.callbackMessage != 0)
        m_record.flags |= TrayIconRecord::kMessageFlag;
    const bool ok = m_shell && m_shell->notify(call, m_record);
    // shown() turns false after a failure too, so the next icon is added and not modified.
    if (!ok || call == TrayShell::Call::Delete)
        m_record.icon = QIcon();
    return ok;
}

long CTrayIcon::OnTrayNotification(unsigned id, unsigned mouseMessage)
{
    if (id != m_record.id || (mouseMessage != kTrayRightButtonUp && mouseMessage != kTrayLeftDoubleClick))
        return 0;
    std::unique_ptr<QMenu> menu = LoadMenuResource(m_record.id);
    if (!menu)
        return 0;
    // The first top-level entry must carry a submenu with at least one item, for example File with
    // Exit in it; otherwise nothing is done and 0 is returned.
    const QList<QAction*> top = menu->actions();
    QMenu* sub = top.isEmpty() ? nullptr : top.front()->menu();
    if (!sub || sub->actions().isEmpty())
        return 0;
    QAction* first = sub->actions().front();
    if (mouseMessage == kTrayRightButtonUp) {
        sub->setDefaultAction(first);
        if (m_record.window) {
            m_record.window->raise();
            m_record.window->activateWindow();
        }
        // popup returns at once, and sub belongs to menu, so menu must outlive this call.
        sub->popup(QCursor::pos());
        m_menu = std::move(menu); // kept while it is tracked, replaced by the next one
    } else {
        first->trigger();
    }
    return 1;
}

void CTrayIcon::RegisterIconResource(unsigned id, const QIcon& icon)
{
    iconResources()[id] = icon;
}

void CTrayIcon::RegisterMenuResource(unsigned id, std::function<std::unique_ptr<QMenu>()> load)
{
    menuResources()[id] = std::move(load);
}

QIcon CTrayIcon::LoadIconResource(unsigned id)
{
    const auto it = iconResources().find(id);
    return it == iconResources().end() ? QIcon() : it->second;
}

std::unique_ptr<QMenu> CTrayIcon::LoadMenuResource(unsigned id)
{
    const auto it = menuResources().find(id);
    return it == menuResources().end() || !it->second ? nullptr : it->second();
}

} // namespace dcs::ui
