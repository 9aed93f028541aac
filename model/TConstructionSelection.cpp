// TConstruction: the selection list. Entries are numbered from 1; entry i is DrawSelection[i - 1].
#include "model/TConstruction.h"

namespace {
// Keeps an ordered list of the items selected in the frame, without duplicates of kind and number.
// The live entries are the first nNumDrawSelections slots of DrawSelection; nNumMaxDrawSelections
// follows the allocated size, so slots past the count hold stale data. SelectionAdd checks through
// SelectionFind and grows the storage before writing. Slot 0 has to exist at all times, because
// clearing, setting and reading the first entry use it without a size test.
constexpr int kSelectionStep = 20;
bool SameItem(const TDrawSelection& a, const TDrawSelection& b)
{
    return a.SelectionType == b.SelectionType && a.SelectionNr == b.SelectionNr;
}
}  // namespace

// Grows in steps of 20 and never shrinks: with a capacity of 20, a request for 21 gives 40 and one
// for 41 gives 60.
void TConstruction::SelectionStorage(int n)
{
    int cap = nNumMaxDrawSelections;
    while (cap < n)
        cap += kSelectionStep;
    if (cap != nNumMaxDrawSelections) {
        DrawSelection.resize(static_cast<std::size_t>(cap));
        nNumMaxDrawSelections = cap;
    }
}

void TConstruction::SelectionClear()
{
    nNumDrawSelections = 0;
    // Slot 0 gets kind 0, so SelectionGetFirst on a cleared list yields an entry of no kind.
    DrawSelection[0].SelectionType = 0;
    DrawSelection[0].SelectionNr = 1;
}

void TConstruction::SelectionStatusInit()
{
    for (int i = 0; i < nNumDrawSelections; ++i)
        DrawSelection[static_cast<std::size_t>(i)].SelectionStatus = TSelectionStatus::ssNotProcessed;
}

void TConstruction::SelectionStatusChange(int i, TSelectionStatus status)
{
    if (i >= 1 && i <= nNumDrawSelections)
        DrawSelection[static_cast<std::size_t>(i - 1)].SelectionStatus = status;
}

void TConstruction::SelectionSet(const TDrawSelection& entry)
{
    nNumDrawSelections = 1;
    DrawSelection[0] = entry;
}

int TConstruction::SelectionFind(const TDrawSelection& entry) const
{
    // Returns the 1-based number, or -1 if absent. The loop does not stop at a hit, so the last
    // match would win.
    int found = -1;
    for (int i = 1; i <= nNumDrawSelections; ++i)
        if (SameItem(DrawSelection[static_cast<std::size_t>(i - 1)], entry))
            found = i;
    return found;
}

void TConstruction::SelectionAdd(const TDrawSelection& entry)
{
    if (nNumDrawSelections == 0) {
        SelectionSet(entry);
        return;
    }
    if (SelectionFind(entry) != -1)
        return;
    SelectionStorage(nNumDrawSelections + 1);
    DrawSelection[static_cast<std::size_t>(nNumDrawSelections)] = entry;
    ++nNumDrawSelections;
}

void TConstruction::SelectionGetFirst(TDrawSelection& entry) const { entry = DrawSelection[0]; }

void TConstruction::SelectionGet(int i, TDrawSelection& entry) const
{
    // Clamps rather than fails: with 3 entries, 9 reads entry 3 and 0 reads entry 1. An empty list
    // gives slot 0.
    if (i > nNumDrawSelections)
        i = nNumDrawSelections;
    if (i < 1)
        i = 1;
    entry = DrawSelection[static_cast<std::size_t>(i - 1)];
}

void TConstruction::SelectionDelete(int i)
{
    if (i < 1 || i > nNumDrawSelections)
        return;
    // Closes the gap by shifting later entries down one, which renumbers them; a caller deleting
    // several should go from high to low.
    for (int j = i; j < nNumDrawSelections; ++j)
        DrawSelection[static_cast<std::size_t>(j - 1)] = DrawSelection[static_cast<std::size_t>(j)];
    --nNumDrawSelections;
}

bool TConstruction::SelectionItemIsInSelection(const TDrawSelection& entry) const
{
    return SelectionFind(entry) != -1;
}

int TConstruction::SelectionGetType() const
{
    // 0 means empty, -1 mixed kinds; otherwise the kind all entries share.
    if (nNumDrawSelections == 0)
        return 0;
    const int kind = DrawSelection[0].SelectionType;
    for (int i = 1; i < nNumDrawSelections; ++i)
        if (DrawSelection[static_cast<std::size_t>(i)].SelectionType != kind)
            return -1;
    return kind;
}

void TConstruction::SelectionSetWRect(int i, const TWRect& rect)
{
    if (i >= 1 && i <= nNumDrawSelections)
        DrawSelection[static_cast<std::size_t>(i - 1)].SelectionWRect = rect;
}
