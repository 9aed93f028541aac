// Lists of named objects: tagging, unique names and numbers, and text-file persistence.
#include "library/TKvList.h"

#include "library/KvTextLines.h"
#include "library/base/KvErrors.h"
#include "library/base/KvNumFormat.h"
#include "library/base/KvStrings.h"
#include "library/base/KvUtils.h"


#include <set>
#include <sstream>

namespace {

// The integer value of a name; a name that is no integer throws EConvertError.
int nameNumber(const QString& name)
{
    // TextToInt reports failure through its result, which is turned into an exception here so that
    // the numbering methods need no check of their own.
    std::int32_t v = 0;
    if (!TextToInt(name.toStdString(), v))
        throw EConvertError("'" + name.toStdString() + "' is not a valid integer value");
    return v;
}

QString baseName(const QString& name)
{
    return QString::fromStdString(ExtractName(name.toStdString()));
}

int suffixNumber(const QString& name)
{
    return ExtractNumber(name.toStdString());
}

}  // namespace

void TKvList::FreeObjects()
{
    // Frees from the last item to the first, then drops the pointers so that none of them is left
    // dangling in the list.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        delete *it;
    FItems.clear();
}

TKvObject* TKvList::GetDObject(int index) const
{
    // at() checks the range and throws std::out_of_range. A negative index turns into a huge
    // size_t and is refused the same way.
    return FItems.at(size_t(index));
}

int TKvList::Add(TKvObject* object)
{
    FItems.push_back(object);
    return int(FItems.size()) - 1;
}

void TKvList::Insert(int index, TKvObject* object)
{
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count())
        throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    // Keeps the tag on the same object: with item 2 tagged, inserting at 1 or at 2 moves the tag
    // to 3.
    if (FTagged >= 0 && FTagged >= index)
        ++FTagged;
    FItems.insert(FItems.begin() + index, object);
}

int TKvList::IndexOf(const TKvObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)] == object)
            return i;
    return -1;
}

int TKvList::GetNewIdentifier() const
{
    // Starting at -1, the identifier of a new TKvObject, makes the result 0 for an empty list or
    // one whose items have no identifier yet.
    int highest = -1;
    for (const TKvObject* o : FItems)
        if (o && o->Identifier() > highest)
            highest = o->Identifier();
    return highest + 1;
}

TKvObject* TKvList::GetObjectByItemName(const QString& name) const
{
    for (TKvObject* o : FItems)
        if (o && o->ItemName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

void TKvList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    // The tag follows its object: with item 3 tagged, deleting item 1 moves the tag to 2, and
    // deleting item 3 itself clears it. The object is not freed here.
    if (index == FTagged)
        FTagged = -1;
    else if (FTagged > index)
        --FTagged;
    FItems.erase(FItems.begin() + index);
}

void TKvList::DeleteTagged()
{
    if (FTagged < 0 || FTagged >= Count())
        return;
    const int index = FTagged;
    // Delete only takes the pointer out of the list, so the object has to be freed here.
    delete FItems[size_t(index)];
    Delete(index);
    FTagged = -1;
}

void TKvList::FindNewNumber(int index)
{
    TKvObject* item = GetDObject(index);
    int highest = 0;
    // The item's own name takes part as well. Empty names are skipped, and a name that is no
    // integer throws EConvertError before anything is changed. With "2", "7" and an empty name the
    // result is "8".
    for (const TKvObject* o : FItems)
        if (!o->ItemName().isEmpty())
            highest = std::max(highest, nameNumber(o->ItemName()));
    item->SetItemName(QString::number(highest + 1));
}

void TKvList::FindNewLowestNumber(int index)
{
    TKvObject* item = GetDObject(index);
    std::set<int> used;
    for (int i = 0; i < Count() - 1; ++i)
        if (!FItems[size_t(i)]->ItemName().isEmpty())
            used.insert(nameNumber(FItems[size_t(i)]->ItemName()));
    int n = 1;
    // With 1, 2 and 4 in use the loop stops at 3. Names of zero or below are never met, because n
    // starts at 1.
    while (used.count(n))
        ++n;
    item->SetItemName(QString::number(n));
}

void TKvList::FindNewName(int index)
{
    TKvObject* item = GetDObject(index);
    // An unnamed item borrows the name of the item before it, else of the one after it, else the
    // text for "new". The borrowed name shares its base with that neighbour, so the steps below
    // give it a number.
    if (item->ItemName().isEmpty()) {
        if (index > 0)
            item->SetItemName(GetDObject(index - 1)->ItemName());
        else if (index + 1 < Count())
            item->SetItemName(GetDObject(index + 1)->ItemName());
        else
            item->SetItemName(QString::fromStdString(SLInterface(tslNew)));
    }
    const QString base = baseName(item->ItemName());
    bool found = false;
    int highest = 0;
    for (int i = 0; i < Count(); ++i) {
        if (i == index)
            continue;
        const QString other = FItems[size_t(i)]->ItemName();
        if (baseName(other).compare(base, Qt::CaseInsensitive) != 0)
            continue;
        // The first match replaces the starting 0 instead of being compared with it, so a lower
        // suffix number also counts. Suffix numbers 1 and 3 among the other items lead to " (4)".
        highest = found ? std::max(highest, suffixNumber(other)) : suffixNumber(other);
        found = true;
    }
    // When no other item shares the base name, the name stays as it is, including a suffix it
    // already has.
    if (found)
        item->SetItemName(QStringLiteral("%1 (%2)").arg(base).arg(highest + 1));
}

void TKvList::FindNewNameFromName(int index, const QString& name)
{
    TKvObject* item = GetDObject(index);
    const QString base = baseName(name);
    bool found = false;
    int highest = 0;
    for (int i = 0; i < Count(); ++i) {
        if (i == index)
            continue;
        const QString other = FItems[size_t(i)]->ItemName();
        if (baseName(other) != base)
            continue;
        highest = found ? std::max(highest, suffixNumber(other)) : suffixNumber(other);
        found = true;
    }
    // Unlike FindNewName, this drops a suffix given in name when no other item has the base name.
    item->SetItemName(found ? QStringLiteral("%1 (%2)").arg(base).arg(highest + 1) : base);
}

bool TKvList::ReadFromFile(std::istream& file, int version)
{
    // Taken before the guard sets '.', so it keeps the separator that was in force when reading
    // began.
    FOrgDecimalSeparator = DecimalSeparator();
    TDecimalSeparatorGuard guard('.');
    const int count = KvReadIntLine(file);
    for (int k = 0; k < count; ++k) {
        // Items are appended to those already in the list, and AddCopy(-1) must put the new one
        // last because back() fetches it. Identifiers count from 0 in file order.
        AddCopy(-1);
        TKvObject* last = FItems.back();
        const bool ok = last->ReadFromFile(file, version);
        last->SetIdentifier(k);
        // The item that failed stays in the list, with its identifier set.
        if (!ok)
            return false;
    }
    return true;
}

bool TKvList::WriteToFile(std::ostream& file, int version)
{
    try {
        // The count is right-aligned in five places, so 3 gives "    3 = number of items".
        // ReadFromFile expects this line first.
        KvWriteLine(file, QStringLiteral("%1 = number of items").arg(Count(), 5));
    } catch (const EKvInOutError&) {
        return false;
    }
    // Stops at the first item that fails; what was written up to then stays in the stream.
    for (TKvObject* o : FItems)
        if (!o->WriteToFile(file, version))
            return false;
    return true;
}

bool TKvList::WriteToStringList(QStringList& list, int version)
{
    list.clear();
    std::ostringstream out;
    // The result tells only whether writing worked. After a failure the list still receives the
    // lines written so far.
    const bool ok = WriteToFile(out, version);
    std::istringstream in(out.str());
    try {
        while (in.peek() != std::char_traits<char>::eof())
            list.append(KvReadLine(in));
    } catch (const EKvInOutError&) {
    }
    return ok;
}

bool TKvList::ReadFromStringList(const QStringList& list, int version)
{
    // Joins the lines into one text stream so that ReadFromFile does the parsing, with the same
    // rules as for a file.
    std::ostringstream out;
    for (const QString& line : list)
        KvWriteLine(out, line);
    std::istringstream in(out.str());
    return ReadFromFile(in, version);
}
