// AddCopy and InsertCopy of the report's lists: a new item or a copy of one, with the
// list's next identifier number.
#pragma once

#include "library/TKvList.h"

// Appends a new default Item (sourceIndex -1) or a copy of the item at sourceIndex made by
// copy(newItem, source); an index without item adds nothing.
template <class Item, class CopyFn>
void ReportListAddCopy(TKvList& list, int sourceIndex, CopyFn copy)
{
    if (sourceIndex >= list.Count())
        return;
    auto* item = new Item();
    if (sourceIndex >= 0)
        copy(*item, *static_cast<Item*>(list.GetDObject(sourceIndex)));
    list.Add(item);
    item->SetIdentifier(list.GetNewIdentifier());
}

// Inserts a copy of the item at index before it; an index without item inserts nothing.
template <class Item, class CopyFn>
void ReportListInsertCopy(TKvList& list, int index, CopyFn copy)
{
    if (index < 0 || index >= list.Count())
        return;
    auto* item = new Item();
    copy(*item, *static_cast<Item*>(list.GetDObject(index)));
    list.Insert(index, item);
    item->SetIdentifier(list.GetNewIdentifier());
}
