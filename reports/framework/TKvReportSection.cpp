// Report sections and the ordered section list with its selection.
#include "reports/framework/TKvReportSection.h"

#include "reports/framework/ReportListCopy.h"

#include <algorithm>

// Keeps report sections in list order, finds them by Id or number, and walks over those the
// selection admits. A walk starts with FindFirstSection and hands the same pointer to
// FindNextSection until it returns false; with a selection in use, both move on through
// SkipToSelectedSection. FWalkIndex remembers where the walk is, and even the const methods change
// it. It is only a hint, checked against the section before use, so sorting or a second walk costs
// a search but does not mislead the first.
TKvReportSection::TKvReportSection() : FNumbering(std::make_unique<TKvReportSectionNumbering>()) {}

void TKvReportSection::Copy(const TKvReportSection* source)
{
    if (!source)
        return;
    Id = source->Id;
    Title = source->Title;
    DataType = source->DataType;
    // Each section owns its numbering object, so the text is copied into the existing one and the
    // pointer is not shared.
    FNumbering->Copy(source->FNumbering.get());
}

int CompareSectionOnNumbering(const TKvReportSection& a, const TKvReportSection& b)
{
    // The operands are swapped because CompareNumbering gives the sign of other minus this: for a
    // = 2 and b = 1, b.CompareNumbering(a) is +1, as a sort on a against b expects.
    return b.CompareNumbering(a);
}

void TKvReportSectionList::AddCopy(int sourceIndex)
{
    ReportListAddCopy<TKvReportSection>(*this, sourceIndex, [](TKvReportSection& to, const TKvReportSection& from) {
        to.Copy(&from);
    });
}

void TKvReportSectionList::InsertCopy(int index)
{
    ReportListInsertCopy<TKvReportSection>(*this, index, [](TKvReportSection& to, const TKvReportSection& from) {
        to.Copy(&from);
    });
}

TKvReportSection* TKvReportSectionList::ReportSectionOnId(const QString& id) const
{
    for (int i = 0; i < Count(); ++i)
        if (ReportSection(i)->Id.compare(id, Qt::CaseInsensitive) == 0)
            return ReportSection(i);
    return nullptr;
}

TKvReportSection* TKvReportSectionList::ReportSectionOnNumber(const QString& numbering) const
{
    // Compares the texts, not the numbers: 01 does not find a section numbered 1.
    for (int i = 0; i < Count(); ++i)
        if (ReportSection(i)->Numbering().Text().compare(numbering, Qt::CaseInsensitive) == 0)
            return ReportSection(i);
    return nullptr;
}

bool TKvReportSectionList::FindFirstSection(TKvReportSection*& section) const
{
    section = Count() > 0 ? ReportSection(0) : nullptr;
    if (section && UseSelection())
        SkipToSelectedSection(section);
    return section != nullptr;
}

int TKvReportSectionList::WalkIndexOf(const TKvReportSection* section) const
{
    // A walk asks for the section it was last given: found at once instead of by a search.
    if (FWalkIndex < 0 || FWalkIndex >= Count() || ReportSection(FWalkIndex) != section)
        FWalkIndex = IndexOf(section);
    return FWalkIndex;
}

bool TKvReportSectionList::FindNextSection(TKvReportSection*& section) const
{
    const int index = WalkIndexOf(section);
    section = (index >= 0 && index + 1 < Count()) ? ReportSection(index + 1) : nullptr;
    if (section) {
        // Set before skipping, so that SkipToSelectedSection finds its starting position without a
        // search.
        FWalkIndex = index + 1;
        if (UseSelection())
            SkipToSelectedSection(section);
    }
    return section != nullptr;
}

bool TKvReportSectionList::FindLastSection(TKvReportSection*& section) const
{
    section = Count() > 0 ? ReportSection(Count() - 1) : nullptr;
    return section != nullptr;
}

void TKvReportSectionList::SkipToSelectedSection(TKvReportSection*& section) const
{
    // The search includes the given section itself, which is why FindNextSection steps one further
    // before calling this.
    int index = section ? WalkIndexOf(section) : -1;
    section = nullptr;
    if (index < 0)
        return;
    for (; index < Count(); ++index)
        if (IsSectionSelected(index)) {
            section = ReportSection(index);
            FWalkIndex = index;
            return;
        }
}

bool TKvReportSectionList::IsSectionSelected(int index) const
{
    // Without a list nothing counts as selected, so the walk asks UseSelection first and otherwise
    // takes every section.
    if (!FSelectionList || index < 0 || index >= Count())
        return false;
    const TKvReportSection* section = ReportSection(index);
    if (FSelectionList->contains(section->Id, Qt::CaseInsensitive))
        return true;
    // A titled section must be selected by its own Id; only untitled ones follow their parent.
    if (!section->Title.isEmpty())
        return false;
    const int level = section->Numbering().GetLevel();
    if (level < 2)
        return false;
    // The parent's number is this one with its deepest level cleared: 2.3.1 becomes 2, 3, 0 and so
    // 2.3. The min keeps the index inside the array when the text has more than five levels.
    TKvReportSectionNumbering::Numbers numbers{};
    TKvReportSectionNumbering::TextToNumbers(section->Numbering().Text(), numbers);
    numbers[std::min(level, TKvReportSectionNumbering::kMaxLevel)] = 0;
    const TKvReportSection* parent = ReportSectionOnNumber(TKvReportSectionNumbering::NumbersToText(numbers));
    return parent && FSelectionList->contains(parent->Id, Qt::CaseInsensitive);
}

QString TKvReportSectionList::NextNumberingText(int level) const
{
    if (Count() == 0) {
        TKvReportSectionNumbering start;
        start.TextStartNumbering(level);
        return start.Text();
    }
    // Counts on from the last section in the list, not from the greatest number, so the list
    // should be sorted. After 2.3, level 1 gives 3, level 2 gives 2.4 and level 3 gives 2.3.1.
    return TKvReportSectionNumbering::NextNumberingText(ReportSection(Count() - 1)->Numbering().Text(), level);
}

void TKvReportSectionList::SortOnNumbering()
{
    // The stable sort leaves sections with equal numbers in their present order.
    std::stable_sort(FItems.begin(), FItems.end(), [](const TKvObject* a, const TKvObject* b) {
        return CompareSectionOnNumbering(*static_cast<const TKvReportSection*>(a),
                                         *static_cast<const TKvReportSection*>(b)) < 0;
    });
}

bool TKvReportSectionList::IsNumberingUnique() const
{
    // An empty list or a single section skips the loop and counts as unique.
    for (int i = 1; i < Count(); ++i)
        if (CompareSectionOnNumbering(*ReportSection(i - 1), *ReportSection(i)) == 0)
            return false;
    return true;
}
