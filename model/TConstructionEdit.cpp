// TConstruction: deletions with their dependants, renumbering, loose nodes, reversed distributed
// loads and the legality checks.
#include "model/TConstruction.h"

#include "model/TConstructionTables.h"

#include <utility>

namespace {
// Both numbers are 1-based and are bounded by the table's capacity, not by the current count, so
// the check alone does not prove that either item exists.
bool WithinCapacity(int a, int b, int cap) { return a >= 1 && a <= cap && b >= 1 && b <= cap; }
}  // namespace

// ---- Selection entries of moved and deleted items ----

void TConstruction::RewriteSelection(TItemKind kind, int a, int b)
{
    // Kind and number must both match: when node 4 becomes node 5, a selected member 4 keeps its
    // entry. The status of an entry plays no part here.
    for (int i = 0; i < nNumDrawSelections; ++i) {
        TDrawSelection& e = DrawSelection[static_cast<std::size_t>(i)];
        if (e.SelectionType == kind && e.SelectionNr == a)
            e.SelectionNr = b;
    }
}

void TConstruction::RemoveUnprocessedSelection(TItemKind kind, int k)
{
    // Walks from the last entry to the first, so that a removal cannot shift an entry that is
    // still to be visited. The position i is 1-based, while the array starts at 0.
    for (int i = nNumDrawSelections; i >= 1; --i) {
        const TDrawSelection& e = DrawSelection[static_cast<std::size_t>(i - 1)];
        if (e.SelectionType == kind && e.SelectionNr == k && e.SelectionStatus == TSelectionStatus::ssNotProcessed)
            SelectionDelete(i);
    }
}

// ---- Renumbering ----

bool TConstruction::RenumberNode(int a, int b)
{
    // Moves node a onto number b by redirecting what refers to a and then copying the record. Slot
    // a keeps its old contents and the node count is unchanged; whatever b held is overwritten, so
    // callers must have moved or removed it first.
    if (!WithinCapacity(a, b, kMaxNodes))
        return false;
    // A member may name the node at both ends, so the two ends are tested independently.
    for (int m = 1; m <= CGetNum(ikMember); ++m) {
        if (CGetMemberStartNode(m) == a)
            CSetMemberStartNode(m, b);
        if (CGetMemberEndNode(m) == a)
            CSetMemberEndNode(m, b);
    }
    for (int s = 1; s <= CGetNum(ikSupport); ++s)
        if (CGetSupportNode(s) == a)
            CSetSupportNode(s, b);
    for (int p = 1; p <= CGetNum(ikPrescDisp); ++p)
        if (CGetPrescDispNode(p) == a)
            CSetPrescDispNode(p, b);
    for (int l = 1; l <= CGetNum(ikNodeLoad); ++l)
        if (CGetNodeLoadNode(l) == a)
            CSetNodeLoadNode(l, b);
    RewriteSelection(ikNode, a, b);
    tables_->nodes[b] = tables_->nodes[a];
    return true;
}

// Member loads are the items redirected here, since they refer to their member by number. Node
// numbers are stored in the member record and travel with the copy.
bool TConstruction::RenumberMember(int a, int b)
{
    if (!WithinCapacity(a, b, kMaxMembers))
        return false;
    for (int l = 1; l <= CGetNum(ikMemberLoad); ++l)
        if (CGetMemberLoadMember(l) == a)
            CSetMemberLoadMember(l, b);
    RewriteSelection(ikMember, a, b);
    tables_->members[b] = tables_->members[a];
    return true;
}

bool TConstruction::RenumberSupport(int a, int b)
{
    if (!WithinCapacity(a, b, kMaxSupports))
        return false;
    RewriteSelection(ikSupport, a, b);
    tables_->supports[b] = tables_->supports[a];
    return true;
}

bool TConstruction::RenumberPrescDisp(int a, int b)
{
    if (!WithinCapacity(a, b, kMaxPrescDisps))
        return false;
    RewriteSelection(ikPrescDisp, a, b);
    tables_->prescDisps[b] = tables_->prescDisps[a];
    return true;
}

bool TConstruction::RenumberNodeLoad(int a, int b)
{
    if (!WithinCapacity(a, b, kMaxNodeLoads))
        return false;
    RewriteSelection(ikNodeLoad, a, b);
    tables_->nodeLoads[b] = tables_->nodeLoads[a];
    return true;
}

bool TConstruction::RenumberMemberLoad(int a, int b)
{
    if (!WithinCapacity(a, b, kMaxMemberLoads))
        return false;
    RewriteSelection(ikMemberLoad, a, b);
    tables_->memberLoads[b] = tables_->memberLoads[a];
    // The extras table runs parallel to memberLoads under the same index; moving one without the
    // other would pair a load with another load's extra data.
    tables_->extras[b] = tables_->extras[a];
    return true;
}

// ---- Deletions ----

template <typename RenumberFn>
void TConstruction::DeleteItem(TItemKind kind, int k, RenumberFn renumber)
{
    // Closes the gap by moving each later item down one place, in ascending order so that a record
    // is read before it is overwritten. With n = 5 and k = 3, item 4 goes to 3, 5 goes to 4, and
    // the count becomes 4. Dependants of k must be gone beforehand, otherwise they would end up
    // attached to the item that takes over number k.
    const int n = CGetNum(kind);
    RemoveUnprocessedSelection(kind, k);
    for (int j = k; j <= n - 1; ++j)
        (this->*renumber)(j + 1, j);
    SetCountBoth(kind, n - 1);
}

bool TConstruction::DeleteNode(int k)
{
    if (!InRange(ikNode, k))
        return false;
    // Dependants go first, while k still means this node. The loops count down because each
    // deletion renumbers the higher items, which have been tested already. Going through
    // DeleteMember also removes the loads on those members.
    for (int m = CGetNum(ikMember); m >= 1; --m)
        if (CGetMemberStartNode(m) == k || CGetMemberEndNode(m) == k)
            DeleteMember(m);
    for (int s = CGetNum(ikSupport); s >= 1; --s)
        if (CGetSupportNode(s) == k)
            DeleteSupport(s);
    for (int p = CGetNum(ikPrescDisp); p >= 1; --p)
        if (CGetPrescDispNode(p) == k)
            DeletePrescDisp(p);
    for (int l = CGetNum(ikNodeLoad); l >= 1; --l)
        if (CGetNodeLoadNode(l) == k)
            DeleteNodeLoad(l);
    DeleteItem(ikNode, k, &TConstruction::RenumberNode);
    return true;
}

bool TConstruction::DeleteMember(int k)
{
    if (!InRange(ikMember, k))
        return false;
    // Loads on the member must be deleted before the shift, because afterwards number k belongs to
    // the next member.
    for (int l = CGetNum(ikMemberLoad); l >= 1; --l)
        if (CGetMemberLoadMember(l) == k)
            DeleteMemberLoad(l);
    DeleteItem(ikMember, k, &TConstruction::RenumberMember);
    return true;
}

bool TConstruction::DeleteSupport(int k)
{
    if (!InRange(ikSupport, k))
        return false;
    DeleteItem(ikSupport, k, &TConstruction::RenumberSupport);
    return true;
}

bool TConstruction::DeletePrescDisp(int k)
{
    if (!InRange(ikPrescDisp, k))
        return false;
    DeleteItem(ikPrescDisp, k, &TConstruction::RenumberPrescDisp);
    return true;
}

bool TConstruction::DeleteNodeLoad(int k)
{
    if (!InRange(ikNodeLoad, k))
        return false;
    DeleteItem(ikNodeLoad, k, &TConstruction::RenumberNodeLoad);
    return true;
}

bool TConstruction::DeleteMemberLoad(int k)
{
    if (!InRange(ikMemberLoad, k))
        return false;
    DeleteItem(ikMemberLoad, k, &TConstruction::RenumberMemberLoad);
    return true;
}

bool TConstruction::DeleteSection(int k)
{
    if (!InRange(ikSection, k))
        return false;
    // Members are adjusted before the table shifts, as the name of section k is still needed. A
    // member using k keeps that name and gets number 0; higher numbers drop by one. Deleting
    // section 2 of 4 turns 2 into 0, 3 into 2 and 4 into 3. Numbers beyond the section count are
    // left alone.
    for (int m = 1; m <= CGetNum(ikMember); ++m) {
        const int p = CGetMemberProfileNr(m);
        if (p == k) {
            CSetMemberProfileName(m, CGetSectionName(k));
            CSetMemberProfileNr(m, 0);
        } else if (p > k && p <= CGetNum(ikSection)) {
            CSetMemberProfileNr(m, p - 1);
        }
    }
    const int n = CGetNum(ikSection);
    for (int j = k; j < n; ++j)
        tables_->sections[static_cast<std::size_t>(j)] = tables_->sections[static_cast<std::size_t>(j + 1)];
    SetCountBoth(ikSection, n - 1);
    return true;
}

// ---- Insertion ----

bool TConstruction::InsertItem(TItemKind kind, int k)
{
    if (kind < ikNode || kind > ikMemberLoad)
        return false;
    const int n = CGetNum(kind);
    // Position n + 1 is allowed and appends without shifting anything; the table must have room
    // for one more item.
    if (k < 1 || k > n + 1 || n + 1 > CGetMaxNum(kind))
        return false;
    // The slot at k is not cleared: after a shift it still holds a copy of the former item k, so
    // the caller has to fill in the new item.
    SetCountBoth(kind, n + 1);
    if (kind == ikSection) {
        for (int m = 1; m <= CGetNum(ikMember); ++m) {
            const int p = CGetMemberProfileNr(m);
            if (p >= k && p <= n)
                CSetMemberProfileNr(m, p + 1);
        }
        for (int j = n; j >= k; --j)
            tables_->sections[static_cast<std::size_t>(j + 1)] = tables_->sections[static_cast<std::size_t>(j)];
        return true;
    }
    // Runs downwards so that no record is overwritten before it has moved. With n = 3 and k = 2,
    // item 3 goes to 4, then 2 goes to 3. The renumbering also carries references and selection
    // entries along.
    for (int j = n; j >= k; --j) {
        switch (kind) {
        case ikNode: RenumberNode(j, j + 1); break;
        case ikMember: RenumberMember(j, j + 1); break;
        case ikSupport: RenumberSupport(j, j + 1); break;
        case ikPrescDisp: RenumberPrescDisp(j, j + 1); break;
        case ikNodeLoad: RenumberNodeLoad(j, j + 1); break;
        default: RenumberMemberLoad(j, j + 1); break;
        }
    }
    return true;
}

// ---- Dependants and loose nodes ----

int TConstruction::CheckNodeDependencies(int node) const
{
    // Counts direct dependants; a member with both ends on the node counts once. Loads on such
    // members are not included, although DeleteNode removes them too.
    int n = 0;
    for (int m = 1; m <= CGetNum(ikMember); ++m)
        if (CGetMemberStartNode(m) == node || CGetMemberEndNode(m) == node)
            ++n;
    for (int s = 1; s <= CGetNum(ikSupport); ++s)
        if (CGetSupportNode(s) == node)
            ++n;
    for (int p = 1; p <= CGetNum(ikPrescDisp); ++p)
        if (CGetPrescDispNode(p) == node)
            ++n;
    for (int l = 1; l <= CGetNum(ikNodeLoad); ++l)
        if (CGetNodeLoadNode(l) == node)
            ++n;
    return n;
}

int TConstruction::CheckMemberDependencies(int member) const
{
    int n = 0;
    for (int l = 1; l <= CGetNum(ikMemberLoad); ++l)
        if (CGetMemberLoadMember(l) == member)
            ++n;
    return n;
}

int TConstruction::CheckSectionDependencies(int k) const
{
    int n = 0;
    // The range test makes section 0 yield 0, rather than counting the members that carry number 0
    // because they have no table section.
    if (InRange(ikSection, k))
        for (int m = 1; m <= CGetNum(ikMember); ++m)
            if (CGetMemberProfileNr(m) == k)
                ++n;
    return n;
}

int TConstruction::ClearNodes()
{
    int deleted = 0;
    // Counts down because DeleteNode renumbers only higher nodes, which have been handled. A node
    // is loose when no member uses it; supports, prescribed displacements and node loads do not
    // keep it, and are deleted with it.
    for (int k = CGetNum(ikNode); k >= 1; --k) {
        bool used = false;
        for (int m = 1; m <= CGetNum(ikMember) && !used; ++m)
            used = CGetMemberStartNode(m) == k || CGetMemberEndNode(m) == k;
        if (!used) {
            DeleteNode(k);
            ++deleted;
        }
        // Stops as soon as two or fewer nodes remain, even if those are loose. Four loose nodes
        // lose 4 and 3, and nodes 1 and 2 stay.
        if (CGetNum(ikNode) <= 2)
            break;
    }
    return deleted;
}

// ---- Reversed distributed loads ----

int TConstruction::CorrectMemberLoad(int i)
{
    if (!InRange(ikMemberLoad, i))
        return 0;
    tMemberLoadType& l = tables_->memberLoads[i];
    if (l.MLDIR < kFirstDistributedLoadKind || l.MLDIR > kMaxMemberLoadKind)
        return 0;
    // Equal places count as correctly ordered, so only a strictly reversed load is changed.
    if (!(l.QPLACE.ToDouble() < l.FPLACE.ToDouble()))
        return 0;
    // Places and forces are swapped together so that each force stays at its own place. FPLACE 0.8
    // with FFORCE 5 and QPLACE 0.2 with QFORCE 3 becomes 0.2 with 3 and 0.8 with 5.
    std::swap(l.FPLACE, l.QPLACE);
    std::swap(l.FFORCE, l.QFORCE);
    return 1;
}

void TConstruction::CorrectAllMemberLoads(std::string& corrected)
{
    corrected.clear();
    // Collects the numbers of the swapped loads, for example "2, 5". A second run right after it
    // gives an empty string, as nothing is reversed any more.
    for (int i = 1; i <= CGetNum(ikMemberLoad); ++i)
        if (CorrectMemberLoad(i) == 1) {
            if (!corrected.empty())
                corrected += ", ";
            corrected += std::to_string(i);
        }
}

// ---- Legality checks ----

bool TConstruction::CheckLegalMember(int i) const
{
    // The index is tested first, so the node getters are reached only for an existing member.
    return InRange(ikMember, i) && InRange(ikNode, CGetMemberStartNode(i)) && InRange(ikNode, CGetMemberEndNode(i));
}

bool TConstruction::CheckLegalSupport(int i) const
{
    return InRange(ikSupport, i) && InRange(ikNode, CGetSupportNode(i)) && CheckRangeSilent(CGetSupportType(i), 1, 4);
}

bool TConstruction::CheckLegalPrescDisp(int i) const
{
    return InRange(ikPrescDisp, i) && InRange(ikNode, CGetPrescDispNode(i)) &&
           CheckRangeSilent(CGetPrescDispType(i), 1, 3);
}

bool TConstruction::CheckLegalNodeLoad(int i) const
{
    return InRange(ikNodeLoad, i) && CheckRangeSilent(CGetNodeLoadType(i), 1, 3);
}

bool TConstruction::CheckLegalMemberLoad(int i) const
{
    // The load is legal only if its member is too, which brings in the check on both end nodes.
    return InRange(ikMemberLoad, i) && CheckLegalMember(CGetMemberLoadMember(i)) &&
           CheckRangeSilent(CGetMemberLoadType(i), 1, kMaxMemberLoadKind);
}
