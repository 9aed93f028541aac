// The list printout's contents (TPrintList) and its page breaks (TPageList), owned by TConstruction.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

enum TPrintSelection : std::uint8_t {
    psFrontPage = 0,
    psNodes,
    psMembers,
    psSections,
    psSupports,
    psPrescDisps,
    psNodeLoads,
    psMemberLoads,
    psLoadCombinations,
    psMemForcesLocal,
    psMemForcesGlobal,
    psMinMaxMoments,
    psSupportForces,
    psPrescDispForces,
    psNodeDisplacements,
    psMemDetailed,
    psMemOverview,
    psPageBreak,
    psTableOfContents,  // 18
};

struct TPrintListItem {
    TPrintSelection PrintSelection = psFrontPage;
    std::int32_t nNr = 0;
    std::int32_t nFirstLine = 0;
    std::int32_t nLastLine = 0;
    std::int32_t nPar1 = 0;
    std::int32_t nPar2 = 0;
    std::int32_t nPar3 = 0;
};

// The default print selection, indexes 0..15 (front page, table of contents, eight input lists,
// six result lists); true when no setting is stored.
extern std::array<bool, 16> gabPrintSelectDefault;

class TPrintList {
public:
    int GetCount() const { return static_cast<int>(items_.size()); }
    int Count() const { return GetCount(); }
    // index 0..Count-1; the list keeps owning the item.
    TPrintListItem* GetItem(int index) const;
    TPrintListItem* Items(int index) const { return GetItem(index); }
    int Add(std::unique_ptr<TPrintListItem> item);
    void AddItem(TPrintSelection sel, int nNr, int nFirstLine, int nLastLine, int nPar1, int nPar2, int nPar3);
    void FreeAllItems();
    // Replaces the content by the default print list for these numbers of cases and combinations.
    void DefaultSetting(int nLoadCases, int nLoadCombinations);
    // Appends the default result items of one loading (type 1 load case, 2 combination).
    void AddOutputItems(int nLoadType, int nLoadNr);

private:
    std::vector<std::unique_ptr<TPrintListItem>> items_;
};

struct TPageListItem {
    std::int32_t nStartPrintListNr = 0;
    std::int32_t nStartLine = 0;
    std::int32_t nEndPrintListNr = 0;
    std::int32_t nEndLine = 0;
};

class TPageList {
public:
    bool bValid = false;

    int GetCount() const { return static_cast<int>(items_.size()); }
    int Count() const { return GetCount(); }
    TPageListItem* GetItem(int index) const;
    TPageListItem* Items(int index) const { return GetItem(index); }
    int Add(std::unique_ptr<TPageListItem> item);
    void AddItem(int nStartPrintListNr, int nStartLine, int nEndPrintListNr, int nEndLine);
    void FreeAllItems();  // also marks the list not valid
    void DefaultSetting() { FreeAllItems(); }

private:
    std::vector<std::unique_ptr<TPageListItem>> items_;
};
