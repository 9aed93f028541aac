// Base of the library's lists of named objects: tagging, insertion and deletion, unique names
// and numbers for new items, and text-file persistence.
#pragma once

#include "library/TKvObject.h"

#include <QStringList>

#include <vector>

class TKvList {
public:
    TKvList() = default;
    // Does not free the items: an owner calls FreeObjects first.
    virtual ~TKvList() = default;
    TKvList(const TKvList&) = delete;
    TKvList& operator=(const TKvList&) = delete;

    // Item names are decimal numbers: the item at index gets the highest + 1.
    virtual void FindNewNumber(int index);
    // The smallest positive number not used by the items before the last one.
    virtual void FindNewLowestNumber(int index);
    // Makes the item's name unique with a " (n)" suffix.
    virtual void FindNewName(int index);
    // Names the item after name, with a " (n)" suffix when another item has that base name.
    virtual void FindNewNameFromName(int index, const QString& name);
    // First item whose name equals name in any letter case; nullptr when none.
    virtual TKvObject* GetObjectByItemName(const QString& name) const;
    // AddCopy(-1) appends a new default item, AddCopy(i) a copy of item i.
    virtual void AddCopy(int sourceIndex) = 0;
    // Inserts a copy of item index at index.
    virtual void InsertCopy(int index) = 0;
    virtual void DeleteTagged();
    virtual void Delete(int index);
    // Reads the count line and the items; stops at the first item that fails (one message).
    // A count line that is no number raises EKvInOutError. False when an item failed.
    virtual bool ReadFromFile(std::istream& file, int version);
    virtual bool WriteToFile(std::ostream& file, int version);
    virtual bool WriteToStringList(QStringList& list, int version);
    virtual bool ReadFromStringList(const QStringList& list, int version);

    void FreeObjects();
    TKvObject* GetDObject(int index) const;
    TKvObject* DList(int index) const { return GetDObject(index); }
    int Add(TKvObject* object);
    void Insert(int index, TKvObject* object);
    int IndexOf(const TKvObject* object) const;
    int GetNewIdentifier() const;
    int Count() const { return int(FItems.size()); }

    int Tagged() const { return FTagged; }
    void SetTagged(int index) { FTagged = index; }

protected:
    std::vector<TKvObject*> FItems;
    int FTagged = 0;
    char FOrgDecimalSeparator = '.';
};
