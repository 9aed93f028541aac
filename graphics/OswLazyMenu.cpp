// A popup menu made when it is first asked for, and its items.
#include "graphics/OswLazyMenu.h"

#include <QAction>
#include <QMenu>

// Holds the texts, checks and entries of menus in plain fields until Get() is first called, and
// then builds the QAction or QMenu from them. A setter writes its field and, once the action
// exists, the action as well, so callers need not know whether the menu was opened yet. A menu's
// Get() calls Get() of its items, so an action is made with its menu at the latest.
TLazyAction::TLazyAction(QObject* owner, const QString& text, std::function<void()> onTriggered, bool checkable)
    : owner_(owner), text_(text), onTriggered_(std::move(onTriggered)), checkable_(checkable)
{
}

bool TLazyAction::IsChecked() const
{
    // A click toggles a checkable action without passing through SetChecked(), so an existing
    // action is asked before the field.
    return action_ ? action_->isChecked() : checked_;
}

void TLazyAction::SetChecked(bool on)
{
    checked_ = on;
    if (action_)
        action_->setChecked(on);
}

void TLazyAction::SetEnabled(bool on)
{
    enabled_ = on;
    if (action_)
        action_->setEnabled(on);
}

void TLazyAction::SetStatusTip(const QString& tip)
{
    tip_ = tip;
    if (action_)
        action_->setStatusTip(tip);
}

QAction* TLazyAction::Get()
{
    if (action_)
        return action_;
    action_ = new QAction(text_, owner_);
    action_->setCheckable(checkable_);
    if (checked_)
        action_->setChecked(true);
    if (!enabled_)
        action_->setEnabled(false);
    if (!tip_.isEmpty())
        action_->setStatusTip(tip_);
    QObject::connect(action_, &QAction::triggered, owner_, [f = onTriggered_] { f(); });
    return action_;
}

void TLazyMenu::Reset(QWidget* parent, const QString& objectName)
{
    parent_ = parent;
    name_ = objectName;
    entries_.clear();
    // Cleared here as well, so OnMade has to be set after Reset().
    OnMade = nullptr;
    menu_ = nullptr;
}

void TLazyMenu::Add(TLazyAction* item)
{
    entries_.push_back({item, {}, {}});
}

void TLazyMenu::AddSubmenu(const QString& title, const QList<TLazyAction*>& items)
{
    entries_.push_back({nullptr, title, items});
}

QMenu* TLazyMenu::Get()
{
    // A made menu is returned as it is; entries added later do not reach it.
    if (menu_ || !parent_)
        return menu_;
    menu_ = new QMenu(parent_);
    if (!name_.isEmpty())
        menu_->setObjectName(name_);
    for (const TEntry& e : entries_) {
        if (e.item) {
            menu_->addAction(e.item->Get());
            continue;
        }
        QMenu* sub = menu_->addMenu(e.title);
        for (TLazyAction* item : e.items)
            sub->addAction(item->Get());
    }
    if (OnMade)
        OnMade(menu_);
    return menu_;
}
