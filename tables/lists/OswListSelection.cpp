// Conversion between the list-selection flags and the project's print list.
#include "tables/lists/OswListSelection.h"

#include "model/ConstructionTypes.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "model/TPrintList.h"

namespace {

// Flag index of a kind in gabListKindSelected: 0 front page, 1 contents, 2..17 the list kinds
// psNodes .. psMemOverview; -1 for a page break or an unknown kind.
int KindFlagIndex(int kind)
{
    if (kind == psFrontPage)
        return 0;
    if (kind == psTableOfContents)
        return 1;
    if (kind >= psNodes && kind <= psMemOverview)
        return kind + 1;
    return -1;
}

bool KindSelected(TPrintSelection kind)
{
    // The kind must have a flag of its own: for a page break the index would be -1.
    return gabListKindSelected[KindFlagIndex(kind)];
}

bool IsResultKind(int kind)
{
    return kind >= psMemForcesLocal && kind <= psMemOverview;
}

// Load number 1..18 of a loading (type 1 load case, 2 combination); 0 for anything else.
int LoadNumber(int loadType, int nr)
{
    if (loadType == 1 && nr >= 1 && nr <= kMaxLoadCases)
        return nr;
    // Combinations are numbered after the last possible load case, not after the last one in use,
    // so combination 1 has number kMaxLoadCases + 1 in every project.
    if (loadType == 2 && nr >= 1 && nr <= kMaxLoadCombinations)
        return kMaxLoadCases + nr;
    return 0;
}

void SelectMember(int member)
{
    // The number comes from a stored print item and may not fit the array; such members are passed
    // over, as is 0.
    if (member >= 1 && member < static_cast<int>(gabListMemberSelected.size()))
        gabListMemberSelected[member] = true;
}

// Adds the items of the whole list (nNr -1, no line range) with their parameters, and marks
// that a list was added since the last page break (the front page and contents do not count).
class TPrintListWriter {
public:
    explicit TPrintListWriter(TPrintList& list) : list_(list) {}

    void Add(TPrintSelection kind, int par1 = 0, int par2 = 0, int par3 = 0)
    {
        list_.AddItem(kind, -1, 0, 0, par1, par2, par3);
        if (kind >= psNodes && kind <= psMemOverview)
            added_ = true;
    }
    // A page break after the lists added since the last one.
    void EndPage()
    {
        // Without this test a loading that contributes no list would still leave an empty page.
        if (added_)
            list_.AddItem(psPageBreak, -1, 0, 0, 0, 0, 0);
        added_ = false;
    }

private:
    TPrintList& list_;
    bool added_ = false;
};

// The result lists and detailed member lists of one loading, then a page break.
void AddLoadingItems(TPrintListWriter& out, int loadType, int nr, int memberCount)
{
    // A loading number beyond the limits gives flag 0, which ListSelectionsStore leaves false.
    if (!gabListLoadingSelected[LoadNumber(loadType, nr)])
        return;
    for (int kind = psMemForcesLocal; kind <= psNodeDisplacements; ++kind)
        if (KindSelected(TPrintSelection(kind)))
            out.Add(TPrintSelection(kind), loadType, nr);
    // Detailed lists take one item per selected member. For combination 2 with members 3 and 5
    // selected, the parameters are (2, 2, 3) and (2, 2, 5).
    if (KindSelected(psMemDetailed))
        for (int m = 1; m <= memberCount; ++m)
            if (gabListMemberSelected[m])
                out.Add(psMemDetailed, loadType, nr, m);
    out.EndPage();
}

}  // namespace

void ListSelectionsStore(const TConstruction& construction)
{
    if (const TPrintList* list = construction.GetPrintList()) {
        ListSelectionsStore(*list);
    } else {
        gabListKindSelected.fill(false);
        gabListLoadingSelected.fill(false);
        gabListMemberSelected.fill(false);
    }
}

void ListSelectionsStore(const TPrintList& printList)
{
    gabListKindSelected.fill(false);
    gabListLoadingSelected.fill(false);
    gabListMemberSelected.fill(false);
    const TPrintList* list = &printList;
    for (int i = 0; i < list->GetCount(); ++i) {
        const TPrintListItem* item = list->GetItem(i);
        const int flag = KindFlagIndex(item->PrintSelection);
        // Only an item for the whole list selects its kind. The second pass has no such test, so
        // an item with another nNr still selects its loading and member.
        if (flag >= 0 && item->nNr == -1)
            gabListKindSelected[flag] = true;
    }
    for (int i = 0; i < list->GetCount(); ++i) {
        const TPrintListItem* item = list->GetItem(i);
        const int kind = item->PrintSelection;
        // Depends on the order of the enumeration: the kinds in this range carry load type and
        // number in nPar1 and nPar2, whereas the member overview carries its member in nPar1.
        if (kind >= psMemForcesLocal && kind <= psMemDetailed) {
            const int load = LoadNumber(item->nPar1, item->nPar2);
            if (load > 0)
                gabListLoadingSelected[load] = true;
            if (kind == psMemDetailed)
                SelectMember(item->nPar3);
        } else if (kind == psMemOverview) {
            SelectMember(item->nPar1);
        }
    }
}

void ListSelectionsStore()
{
    if (gpConstruction) {
        ListSelectionsStore(*gpConstruction);
    } else {
        gabListKindSelected.fill(false);
        gabListLoadingSelected.fill(false);
        gabListMemberSelected.fill(false);
    }
}

// Rebuilds the list in printing order: front page, contents, input lists, load cases,
// combinations, member overview. A kind is written only where its loading or member is selected
// too, so detailed lists without a selected member vanish and a later ListSelectionsStore finds
// their flag off.
void ListSelectionsUpdate(TConstruction& construction)
{
    TPrintList* list = construction.GetPrintList();
    if (!list)
        return;
    // From here on the flags are the only source. Call ListSelectionsStore first if the existing
    // selection has to survive.
    list->FreeAllItems();
    TPrintListWriter out(*list);
    const int cases = construction.CGetNum(ikLoadCase);
    const int combinations = construction.CGetNum(ikLoadCombination);
    const int members = construction.CGetNum(ikMember);

    if (KindSelected(psFrontPage)) {
        out.Add(psFrontPage);
        // Added by hand because the writer does not count the front page as a list, so EndPage
        // would add no break after it.
        out.Add(psPageBreak);
    }
    if (KindSelected(psTableOfContents)) {
        out.Add(psTableOfContents);
        out.Add(psPageBreak);
    }
    for (int kind = psNodes; kind <= psMemberLoads; ++kind)
        if (KindSelected(TPrintSelection(kind)))
            out.Add(TPrintSelection(kind));
    // One item per combination, with its number as the parameter; a project without combinations
    // gets none even when the kind is selected.
    if (KindSelected(psLoadCombinations))
        for (int c = 1; c <= combinations; ++c)
            out.Add(psLoadCombinations, c);
    out.EndPage();
    for (int b = 1; b <= cases; ++b)
        AddLoadingItems(out, 1, b, members);
    for (int c = 1; c <= combinations; ++c)
        AddLoadingItems(out, 2, c, members);
    if (KindSelected(psMemOverview))
        for (int m = 1; m <= members; ++m)
            if (gabListMemberSelected[m])
                out.Add(psMemOverview, m);
    out.EndPage();
}

void ListSelectionsUpdate()
{
    if (gpConstruction)
        ListSelectionsUpdate(*gpConstruction);
}

bool ListResultsRequired(const TConstruction& construction)
{
    const TPrintList* list = construction.GetPrintList();
    if (!list)
        return false;
    // Looks at the kind alone: an item for a single number counts as much as one for the whole
    // list.
    for (int i = 0; i < list->GetCount(); ++i)
        if (IsResultKind(list->GetItem(i)->PrintSelection))
            return true;
    return false;
}

bool ListResultsRequired()
{
    return gpConstruction && ListResultsRequired(*gpConstruction);
}
