// The list printout's contents and page breaks.
#include "model/TPrintList.h"

#include <stdexcept>

// Builds the printout as a flat sequence of items and keeps a separate list of page ranges over
// it. DefaultSetting empties the print list and refills it in printing order, using the switches
// in this array and calling AddOutputItems for each loading. Positions in the array are not
// TPrintSelection values; the code maps them by offset. The array is writable, and a change takes
// effect at the next refill.
std::array<bool, 16> gabPrintSelectDefault = {true, true, true, true, true, true, true, true,
                                              true, true, true, true, true, true, true, true};

TPrintListItem* TPrintList::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("List index out of bounds");
    // The pointer is borrowed and dangles once FreeAllItems has run.
    return items_[static_cast<std::size_t>(index)].get();
}

int TPrintList::Add(std::unique_ptr<TPrintListItem> item)
{
    items_.push_back(std::move(item));
    return GetCount() - 1;
}

void TPrintList::AddItem(TPrintSelection sel, int nNr, int nFirstLine, int nLastLine, int nPar1, int nPar2, int nPar3)
{
    auto item = std::make_unique<TPrintListItem>();
    *item = TPrintListItem{sel, nNr, nFirstLine, nLastLine, nPar1, nPar2, nPar3};
    Add(std::move(item));
}

void TPrintList::FreeAllItems()
{
    while (!items_.empty())
        items_.pop_back();
}

// With all switches on, 2 load cases and 1 combination give 30 items: front page, contents, page
// break, 7 input lists, 1 combination list, page break, and 6 results for each of 3 loadings.
void TPrintList::DefaultSetting(int nLoadCases, int nLoadCombinations)
{
    const auto& d = gabPrintSelectDefault;
    FreeAllItems();
    if (d[0])
        AddItem(psFrontPage, -1, 0, 0, 0, 0, 0);
    if (d[1]) {
        AddItem(psTableOfContents, -1, 0, 0, 0, 0, 0);
        AddItem(psPageBreak, -1, 0, 0, 0, 0, 0);
    }
    const TPrintSelection inputLists[7] = {psNodes, psMembers, psSections, psSupports,
                                           psPrescDisps, psNodeLoads, psMemberLoads};
    // Switches 2 to 8 belong to these seven lists in array order, so reordering the array would
    // shift what each switch controls.
    for (int i = 0; i < 7; ++i)
        if (d[2 + i])
            AddItem(inputLists[i], -1, 0, 0, 0, 0, 0);
    // One item per combination, with its number in nPar1.
    if (d[9])
        for (int k = 1; k <= nLoadCombinations; ++k)
            AddItem(psLoadCombinations, -1, 0, 0, k, 0, 0);
    AddItem(psPageBreak, -1, 0, 0, 0, 0, 0);
    for (int i = 1; i <= nLoadCases; ++i)
        AddOutputItems(1, i);
    for (int k = 1; k <= nLoadCombinations; ++k)
        AddOutputItems(2, k);
}

void TPrintList::AddOutputItems(int nLoadType, int nLoadNr)
{
    const auto& d = gabPrintSelectDefault;
    const TPrintSelection results[6] = {psMemForcesLocal, psMemForcesGlobal, psMinMaxMoments,
                                        psSupportForces, psPrescDispForces, psNodeDisplacements};
    // Switches 10 to 15; the loading type goes in nPar1 and its number in nPar2.
    for (int i = 0; i < 6; ++i)
        if (d[10 + i])
            AddItem(results[i], -1, 0, 0, nLoadType, nLoadNr, 0);
}

TPageListItem* TPageList::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("List index out of bounds");
    return items_[static_cast<std::size_t>(index)].get();
}

int TPageList::Add(std::unique_ptr<TPageListItem> item)
{
    items_.push_back(std::move(item));
    return GetCount() - 1;
}

void TPageList::AddItem(int nStartPrintListNr, int nStartLine, int nEndPrintListNr, int nEndLine)
{
    auto item = std::make_unique<TPageListItem>();
    *item = TPageListItem{nStartPrintListNr, nStartLine, nEndPrintListNr, nEndLine};
    Add(std::move(item));
}

void TPageList::FreeAllItems()
{
    while (!items_.empty())
        items_.pop_back();
    // Adding page items does not set bValid, so whoever refills the list must set it afterwards.
    bValid = false;
}
