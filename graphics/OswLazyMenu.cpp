// A popup menu made when it is first asked for.
#include "graphics/OswLazyMenu.h"

#include <QMenu>

void TLazyMenu::Reset(QWidget* parent, const QString& objectName)
{
    parent_ = parent;
    name_ = objectName;
    entries_.clear();
    OnMade = nullptr;
    menu_ = nullptr;
}

void TLazyMenu::Add(QAction* item)
{
    entries_.push_back({item, {}, {}});
}

void TLazyMenu::AddSubmenu(const QString& title, const QList<QAction*>& items)
{
    entries_.push_back({nullptr, title, items});
}

QMenu* TLazyMenu::Get()
{
    if (menu_ || !parent_)
        return menu_;
    menu_ = new QMenu(parent_);
    if (!name_.isEmpty())
        menu_->setObjectName(name_);
    for (const TEntry& e : entries_) {
        if (e.item)
            menu_->addAction(e.item);
        else
            menu_->addMenu(e.title)->addActions(e.items);
    }
    if (OnMade)
        OnMade(menu_);
    return menu_;
}
