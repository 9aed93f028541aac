// Member files of a project: record layouts and their transfer to and from the model.
#include "model/OswMemberFiles.h"

#include "model/OswMirror.h"
#include "model/OswModelError.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "model/TPrintList.h"

#include <cmath>

using osw_files::TFieldIO;

// Moves a project between the model and a set of files with fixed-size records, one file per kind
// of data. Each record has a single field function that serves both reading and writing, so an
// offset is stated once for both directions. The plain item kinds share two templates driven by a
// layout struct, while version, header, load names, factors, print list and diagram flags have
// their own loops. The header has to be read before the item files, because it sets the counts
// against which their record numbers are judged. Results are 0 for success and a negative code or
// the storage's own code for failure.
void TStoreMemberFile::InitIn(const std::string& folder, const std::string& fileName)
{
    Init(folder.empty() ? fileName : folder + "/" + fileName, mRec.Size());
}

namespace osw_files {

// A text of this length takes 81 bytes in a record: the section names start at 44 and 125, and the
// next field at 206.
constexpr int kText = 80;

// Each layout: the record of the file (offsets as on disk), how an item fills it and how it
// goes back into the model. Records whose number lies outside the kind's count change nothing
// (the accessors ignore them).

struct TNodeLayout
{
    using Store = TStoreNode;
    // PutItems asks the model for the count of this kind to know how many records to write.
    static constexpr TItemKind kKind = ikNode;
    struct Rec
    {
        int32_t nNr = 0;
        double dX = 0, dY = 0;
    };
    // The direction lies in io: the same calls fill r from the buffer or the buffer from r.
    // Changing an offset here therefore changes both the files written and the files that can
    // still be read.
    static void Fields(TFieldIO& io, Rec& r)
    {
        io.Int32(0, r.nNr);
        io.Real(4, r.dX);
        io.Real(12, r.dY);
    }
    static void Gather(const TConstruction& c, int i, Rec& r)
    {
        r = {i, c.CGetNodeX(i), c.CGetNodeY(i)};
    }
    // The item is chosen by the number in the record, not by the record's position, so the order
    // in the file does not matter and a repeated number overwrites the earlier values.
    static void Scatter(TConstruction& c, const Rec& r)
    {
        c.CSetNodeX(r.nNr, r.dX);
        c.CSetNodeY(r.nNr, r.dY);
    }
};

struct TMemberLayout
{
    using Store = TStoreMember;
    static constexpr TItemKind kKind = ikMember;
    struct Rec
    {
        int32_t nNr = 0, nStartNode = 0, nEndNode = 0, nType = 0, nProfileNr = 0;
        std::string nProfileName;
    };
    static void Fields(TFieldIO& io, Rec& r)
    {
        io.Int32(0, r.nNr);
        // The 16-bit fields stand 4 bytes apart, so two bytes after each belong to no field. They
        // must stay unused to keep the later offsets valid.
        io.Int16(4, r.nStartNode);
        io.Int16(8, r.nEndNode);
        io.Int16(12, r.nType);
        io.Int16(16, r.nProfileNr);
        io.Text(20, kText, r.nProfileName);
    }
    static void Gather(const TConstruction& c, int i, Rec& r)
    {
        // Both the profile number and the profile name are saved. A number of 1 or more points to
        // a section of the project; otherwise the profile is looked up in the library, so neither
        // can be derived from the other.
        r = {i, c.CGetMemberStartNode(i), c.CGetMemberEndNode(i), c.CGetMemberType(i), c.CGetMemberProfileNr(i),
             c.CGetMemberProfileName(i)};
    }
    static void Scatter(TConstruction& c, const Rec& r)
    {
        c.CSetMemberStartNode(r.nNr, r.nStartNode);
        c.CSetMemberEndNode(r.nNr, r.nEndNode);
        c.CSetMemberType(r.nNr, r.nType);
        c.CSetMemberProfileNr(r.nNr, r.nProfileNr);
        c.CSetMemberProfileName(r.nNr, r.nProfileName);
    }
};

struct TSectionLayout
{
    using Store = TStoreSection;
    static constexpr TItemKind kKind = ikSection;
    struct Rec
    {
        int32_t nNr = 0;
        double dE = 0, dSW = 0, dA = 0, dI = 0, dW = 0;
        std::string sSectionName, sMaterialName;
        int32_t nAxis = 0;
    };
    static void Fields(TFieldIO& io, Rec& r)
    {
        io.Int32(0, r.nNr);
        io.Real(4, r.dE);
        io.Real(12, r.dSW);
        io.Real(20, r.dA);
        io.Real(28, r.dI);
        io.Real(36, r.dW);
        // The two names are adjacent, 44 + 81 = 125 and 125 + 81 = 206, so a longer text would
        // shift everything behind it.
        io.Text(44, kText, r.sSectionName);
        io.Text(125, kText, r.sMaterialName);
        io.Int16(206, r.nAxis);
    }
    static void Gather(const TConstruction& c, int i, Rec& r)
    {
        r = {i, c.CGetSectionE(i), c.CGetSectionSM(i), c.CGetSectionA(i), c.CGetSectionI(i), c.CGetSectionW(i),
             c.CGetSectionName(i), c.CGetSectionMaterialName(i), c.CGetSectionAxis(i)};
    }
    static void Scatter(TConstruction& c, const Rec& r)
    {
        c.CSetSectionE(r.nNr, r.dE);
        c.CSetSectionSW(r.nNr, r.dSW);
        c.CSetSectionA(r.nNr, r.dA);
        c.CSetSectionI(r.nNr, r.dI);
        c.CSetSectionW(r.nNr, r.dW);
        c.CSetSectionName(r.nNr, r.sSectionName);
        c.CSetSectionMaterialName(r.nNr, r.sMaterialName);
        c.CSetSectionAxis(r.nNr, r.nAxis);
    }
};

// An older section record without the second real, the material name and the axis. From the area
// onwards its fields lie 8 bytes earlier than in the current layout, so the two cannot be read
// with each other's offsets.
struct TSectionV100Layout
{
    using Store = TStoreSectionV100;
    static constexpr TItemKind kKind = ikSection;
    struct Rec
    {
        int32_t nNr = 0;
        double dE = 0, dA = 0, dI = 0, dW = 0;
        std::string sSectionName;
    };
    static void Fields(TFieldIO& io, Rec& r)
    {
        io.Int32(0, r.nNr);
        io.Real(4, r.dE);
        io.Real(12, r.dA);
        io.Real(20, r.dI);
        io.Real(28, r.dW);
        io.Text(36, kText, r.sSectionName);
    }
    static void Gather(const TConstruction& c, int i, Rec& r)
    {
        r = {i, c.CGetSectionE(i), c.CGetSectionA(i), c.CGetSectionI(i), c.CGetSectionW(i), c.CGetSectionName(i)};
    }
    // Sets only what the record holds; the section's other properties keep the values the model
    // already has.
    static void Scatter(TConstruction& c, const Rec& r)
    {
        c.CSetSectionE(r.nNr, r.dE);
        c.CSetSectionA(r.nNr, r.dA);
        c.CSetSectionI(r.nNr, r.dI);
        c.CSetSectionW(r.nNr, r.dW);
        c.CSetSectionName(r.nNr, r.sSectionName);
    }
};

struct TSupportLayout
{
    using Store = TStoreSupport;
    static constexpr TItemKind kKind = ikSupport;
    struct Rec
    {
        int32_t nNr = 0, nNode = 0, nType = 0;
    };
    static void Fields(TFieldIO& io, Rec& r)
    {
        io.Int32(0, r.nNr);
        io.Int16(4, r.nNode);
        io.Int16(8, r.nType);
    }
    static void Gather(const TConstruction& c, int i, Rec& r) { r = {i, c.CGetSupportNode(i), c.CGetSupportType(i)}; }
    static void Scatter(TConstruction& c, const Rec& r)
    {
        c.CSetSupportNode(r.nNr, r.nNode);
        c.CSetSupportType(r.nNr, r.nType);
    }
};

struct TPrescDispLayout
{
    using Store = TStorePrescDisp;
    static constexpr TItemKind kKind = ikPrescDisp;
    struct Rec
    {
        int32_t nNr = 0, nNode = 0, nType = 0;
        double dValue = 0;
    };
    // Two 16-bit fields in 4-byte slots after the number bring the value to offset 12.
    static void Fields(TFieldIO& io, Rec& r)
    {
        io.Int32(0, r.nNr);
        io.Int16(4, r.nNode);
        io.Int16(8, r.nType);
        io.Real(12, r.dValue);
    }
    static void Gather(const TConstruction& c, int i, Rec& r)
    {
        r = {i, c.CGetPrescDispNode(i), c.CGetPrescDispType(i), c.CGetPrescDispValue(i)};
    }
    static void Scatter(TConstruction& c, const Rec& r)
    {
        c.CSetPrescDispNode(r.nNr, r.nNode);
        c.CSetPrescDispType(r.nNr, r.nType);
        c.CSetPrescDispValue(r.nNr, r.dValue);
    }
};

struct TNodeLoadLayout
{
    using Store = TStoreNodeLoad;
    static constexpr TItemKind kKind = ikNodeLoad;
    struct Rec
    {
        int32_t nNr = 0, nLoadCase = 0, nNode = 0, nType = 0;
        double dValue = 0;
    };
    // One field more than a prescribed displacement, the load case at 4, which moves the value to
    // offset 16.
    static void Fields(TFieldIO& io, Rec& r)
    {
        io.Int32(0, r.nNr);
        io.Int16(4, r.nLoadCase);
        io.Int16(8, r.nNode);
        io.Int16(12, r.nType);
        io.Real(16, r.dValue);
    }
    static void Gather(const TConstruction& c, int i, Rec& r)
    {
        r = {i, c.CGetNodeLoadLCase(i), c.CGetNodeLoadNode(i), c.CGetNodeLoadType(i), c.CGetNodeLoadValue(i)};
    }
    static void Scatter(TConstruction& c, const Rec& r)
    {
        c.CSetNodeLoadLCase(r.nNr, r.nLoadCase);
        c.CSetNodeLoadNode(r.nNr, r.nNode);
        c.CSetNodeLoadType(r.nNr, r.nType);
        c.CSetNodeLoadValue(r.nNr, r.dValue);
    }
};

// The first 48 bytes are shared by the current and the older member-load layouts.
struct TMemberLoadV100Layout
{
    using Store = TStoreMemberLoadV100;
    static constexpr TItemKind kKind = ikMemberLoad;
    struct Rec
    {
        int32_t nNr = 0, nLoadCase = 0, nMember = 0, nType = 0;
        double dPlace1 = 0, dValue1 = 0, dPlace2 = 0, dValue2 = 0;
    };
    // Also called by the current layout for its base part. The last field starts at 40 and ends at
    // 48, exactly where the additional fields of the current record begin, so nothing can be
    // inserted here.
    static void Fields(TFieldIO& io, Rec& r)
    {
        io.Int32(0, r.nNr);
        io.Int16(4, r.nLoadCase);
        io.Int16(8, r.nMember);
        io.Int16(12, r.nType);
        io.Real(16, r.dPlace1);
        io.Real(24, r.dValue1);
        io.Real(32, r.dPlace2);
        io.Real(40, r.dValue2);
    }
    static void Gather(const TConstruction& c, int i, Rec& r)
    {
        r = {i,
             c.CGetMemberLoadLCase(i),
             c.CGetMemberLoadMember(i),
             c.CGetMemberLoadType(i),
             c.CGetMemberLoadPlace1(i),
             c.CGetMemberLoadValue1(i),
             c.CGetMemberLoadPlace2(i),
             c.CGetMemberLoadValue2(i)};
    }
    // Kept apart from Scatter so that the current layout can reuse it without the defaults for the
    // fields that the older record lacks.
    static void ScatterBase(TConstruction& c, const Rec& r)
    {
        c.CSetMemberLoadLCase(r.nNr, r.nLoadCase);
        c.CSetMemberLoadMember(r.nNr, r.nMember);
        c.CSetMemberLoadType(r.nNr, r.nType);
        c.CSetMemberLoadPlace1(r.nNr, r.dPlace1);
        c.CSetMemberLoadValue1(r.nNr, r.dValue1);
        c.CSetMemberLoadPlace2(r.nNr, r.dPlace2);
        c.CSetMemberLoadValue2(r.nNr, r.dValue2);
    }
    static void Scatter(TConstruction& c, const Rec& r)
    {
        ScatterBase(c, r);
        // The older record has no name or field-width data. Setting neutral values keeps anything
        // the model held for this load from staying behind: no name, width 1, width not used,
        // field load 0.
        c.CSetMemberLoadStandardLoadName(r.nNr, "");
        c.CSetMemberLoadFieldWidth(r.nNr, 1.0);
        c.CSetMemberLoadUsesFieldWidth(r.nNr, false);
        c.CSetMemberLoadFieldLoad(r.nNr, 0.0);
    }
};

struct TMemberLoadLayout
{
    using Store = TStoreMemberLoad;
    static constexpr TItemKind kKind = ikMemberLoad;
    struct Rec
    {
        // Nesting the older record lets its field, gather and scatter functions work on the shared
        // part unchanged.
        TMemberLoadV100Layout::Rec base;
        double dFieldWidth = 0, dFieldLoad = 0;
        bool bUsesFieldWidth = false;
        std::string sStandardLoadName;
    };
    static void Fields(TFieldIO& io, Rec& r)
    {
        TMemberLoadV100Layout::Fields(io, r.base);
        // The added numbers go through Double whereas the shared ones go through Real. These are
        // different field calls, so a field must keep the one it has for existing files to stay
        // readable.
        io.Double(48, r.dFieldWidth);
        io.Double(56, r.dFieldLoad);
        io.Bool(64, r.bUsesFieldWidth);
        // The text follows the one-byte flag directly at 65, without alignment.
        io.Text(65, kText, r.sStandardLoadName);
    }
    static void Gather(const TConstruction& c, int i, Rec& r)
    {
        TMemberLoadV100Layout::Gather(c, i, r.base);
        r.dFieldWidth = c.CGetMemberLoadFieldWidth(i);
        r.dFieldLoad = c.CGetMemberLoadFieldLoad(i);
        r.bUsesFieldWidth = c.CGetMemberLoadUsesFieldWidth(i);
        r.sStandardLoadName = c.CGetMemberLoadStandardLoadName(i);
    }
    static void Scatter(TConstruction& c, const Rec& r)
    {
        TMemberLoadV100Layout::ScatterBase(c, r.base);
        // The record number sits in the nested part and addresses the additional fields as well.
        const int nr = r.base.nNr;
        c.CSetMemberLoadStandardLoadName(nr, r.sStandardLoadName);
        c.CSetMemberLoadFieldWidth(nr, r.dFieldWidth);
        c.CSetMemberLoadUsesFieldWidth(nr, r.bUsesFieldWidth);
        c.CSetMemberLoadFieldLoad(nr, r.dFieldLoad);
    }
};

namespace {

// Runs a reader or writer body; a store the model refuses counts as a bad record.
template <class F>
int Guarded(TStorage& st, F body)
{
    // The storage must already be open here. The body runs first and the storage is closed
    // afterwards, also when the body returned an error or the model refused a value.
    int rc;
    try {
        rc = body();
    } catch (const EModelRangeError&) {
        rc = -1;
    }
    const int closed = st.CloseStorage();
    // The body's error goes first, as it is the cause; an error on closing is reported only when
    // the body itself succeeded.
    return rc != 0 ? rc : closed;
}


} // namespace
} // namespace osw_files

using namespace osw_files;

namespace {

// Reads a whole file of one item kind: open, ask for the number of records, then decode each one
// and hand it to the layout's Scatter. Records read before a failure have already changed the
// model, so the caller must discard the model when the result is not 0.
template <class L>
int GetItems(typename L::Store& st, TRecordBuffer& rec, TConstruction& c)
{
    if (!st.IsInitialised())
        return -9;
    // Opened outside Guarded, so a failed open returns its own code without an attempt to close.
    if (const int rc = st.OpenStorage(false); rc != 0)
        return rc;
    return Guarded(st, [&] {
        const int n = st.NumRecords();
        if (n < 0)
            return -1;
        for (int k = 0; k < n; ++k) {
            if (st.ReadRecord(rec.Data()) != 0)
                return -1;
            // A fresh record for each pass, so no value can carry over from the previous one.
            typename L::Rec r;
            TFieldIO io(rec, false);
            L::Fields(io, r);
            // Checked before Scatter so that a record that failed to decode does not reach the
            // model.
            if (!io.Ok())
                return -1;
            L::Scatter(c, r);
        }
        return 0;
    });
}

// The counterpart of GetItems: writes items 1 to the model's count in order, each with its own
// number. A file for an empty kind is still opened for writing and gets no records.
template <class L>
int PutItems(typename L::Store& st, TRecordBuffer& rec, TConstruction& c)
{
    if (!st.IsInitialised())
        return -9;
    if (const int rc = st.OpenStorage(true); rc != 0)
        return rc;
    return Guarded(st, [&] {
        const int n = c.CGetNum(L::kKind);
        for (int i = 1; i <= n; ++i) {
            typename L::Rec r;
            L::Gather(c, i, r);
            // The buffer is reused for each record. Without clearing, the gaps between fields
            // would carry bytes of the preceding record into the file.
            rec.Clear();
            TFieldIO io(rec, true);
            L::Fields(io, r);
            if (const int rc = st.WriteRecord(rec.Data()); rc != 0)
                return rc;
        }
        return 0;
    });
}

} // namespace

int TStoreNode::GetData(TConstruction& c) { return GetItems<TNodeLayout>(*this, mRec, c); }
int TStoreNode::PutData(TConstruction& c) { return PutItems<TNodeLayout>(*this, mRec, c); }
int TStoreMember::GetData(TConstruction& c) { return GetItems<TMemberLayout>(*this, mRec, c); }
int TStoreMember::PutData(TConstruction& c) { return PutItems<TMemberLayout>(*this, mRec, c); }
int TStoreSection::GetData(TConstruction& c) { return GetItems<TSectionLayout>(*this, mRec, c); }
int TStoreSection::PutData(TConstruction& c) { return PutItems<TSectionLayout>(*this, mRec, c); }
// This older layout has only a reader here; sections are written through TStoreSection.
int TStoreSectionV100::GetData(TConstruction& c) { return GetItems<TSectionV100Layout>(*this, mRec, c); }
int TStoreSupport::GetData(TConstruction& c) { return GetItems<TSupportLayout>(*this, mRec, c); }
int TStoreSupport::PutData(TConstruction& c) { return PutItems<TSupportLayout>(*this, mRec, c); }
int TStorePrescDisp::GetData(TConstruction& c) { return GetItems<TPrescDispLayout>(*this, mRec, c); }
int TStorePrescDisp::PutData(TConstruction& c) { return PutItems<TPrescDispLayout>(*this, mRec, c); }
int TStoreNodeLoad::GetData(TConstruction& c) { return GetItems<TNodeLoadLayout>(*this, mRec, c); }
int TStoreNodeLoad::PutData(TConstruction& c) { return PutItems<TNodeLoadLayout>(*this, mRec, c); }
// Reading only, as for the older sections; saving goes through TStoreMemberLoad.
int TStoreMemberLoadV100::GetData(TConstruction& c) { return GetItems<TMemberLoadV100Layout>(*this, mRec, c); }
int TStoreMemberLoad::GetData(TConstruction& c) { return GetItems<TMemberLoadLayout>(*this, mRec, c); }
int TStoreMemberLoad::PutData(TConstruction& c) { return PutItems<TMemberLoadLayout>(*this, mRec, c); }

// ---- Version.BIN ----

void TStoreVersion::Fields(TFieldIO& io)
{
    io.Text(0, 20, mProgram);
    io.Int32(24, mFileMajor);
    io.Int32(28, mFileMinor);
    io.Int32(32, mProgramMajor);
    io.Int32(36, mProgramMinor);
}

int TStoreVersion::PutData(TConstruction&)
{
    if (!IsInitialised())
        return -9;
    // The members are overwritten with the running program's own values, so whatever an earlier
    // GetData left in this object is gone after saving.
    mProgram = kOswProgramName;
    mFileMajor = kOswFileVersionMajor;
    mFileMinor = kOswFileVersionMinor;
    mProgramMajor = gnProgramVersionMajor;
    mProgramMinor = gnProgramVersionMinor;
    if (const int rc = OpenStorage(true); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        mRec.Clear();
        TFieldIO io(mRec, true);
        Fields(io);
        return WriteRecord(mRec.Data());
    });
}

// The result stays in this object's members and the model is not touched. The numbers are not
// judged here: success means only that the record could be read and decoded.
int TStoreVersion::GetData(TConstruction&)
{
    if (!IsInitialised())
        return -9;
    if (const int rc = OpenStorage(false); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        if (ReadRecord(mRec.Data()) != 0)
            return -1;
        TFieldIO io(mRec, false);
        Fields(io);
        return io.Ok() ? 0 : -1;
    });
}

// ---- V100Spec.BIN ----

namespace {

void SpecFields(TFieldIO& io, TProbSpec& p)
{
    io.Double(0, p.dtCreated);
    io.Double(8, p.dtChanged);
    // The texts follow each other at steps of 81 bytes: 16, 97, 178, 259, 340 and 421. Nine
    // reserved ones of the same size take 729 bytes, which puts the first flag at 502 + 729 =
    // 1231.
    io.Text(16, kText, p.sProject);
    io.Text(97, kText, p.sOnderdeel);
    io.Text(178, kText, p.sUserCreated);
    io.Text(259, kText, p.sUserChanged);
    io.Text(340, kText, p.sRevision);
    io.Text(421, kText, p.sDefaultMaterialName);
    // 502..1230: nine reserved texts, written empty.
    io.Bool(1231, p.bDrawYAxisUp);
    io.Bool(1232, p.bDrawNodeNrs);
    io.Bool(1233, p.bDrawMemberNrs);
    io.Bool(1234, p.bDrawNodeLoads);
    io.Bool(1235, p.bDrawMemberLoads);
    io.Bool(1236, p.bDrawSupports);
    io.Bool(1237, p.bDrawPrescDisps);
    io.Bool(1238, p.bDrawMemberOrientation);
    // 1239..1259: reserved Booleans and padding.
    io.Int32(1260, p.nDrawMemberIntervals);
    // These counts come back through HeaderCount, which maps an item kind to its field.
    io.Int32(1264, p.nNumNodes);
    io.Int32(1268, p.nNumMembers);
    io.Int32(1272, p.nNumSections);
    io.Int32(1276, p.nNumSupports);
    io.Int32(1280, p.nNumPrescDisps);
    io.Int32(1284, p.nNumLoadCases);
    io.Int32(1288, p.nNumLoadCombinations);
    io.Int32(1292, p.nNumNodeLoads);
    io.Int32(1296, p.nNumMemberLoads);
    io.Int32(1300, p.nStartPageNr);
    // 1304..1379: reserved integers.
    io.Double(1380, p.dDrawDeformFactor);
    // The model keeps a 6-byte-real copy of the input limits.
    io.Real(1388, p.dGInputLimitX1);
    io.Real(1396, p.dGInputLimitX2);
    io.Real(1404, p.dGInputLimitY1);
    io.Real(1412, p.dGInputLimitY2);
    // The view uses Double although the limits just above use Real; both take 8 bytes, so a mix-up
    // would not show in the offsets.
    io.Double(1420, p.dGInputViewX1);
    io.Double(1428, p.dGInputViewX2);
    io.Double(1436, p.dGInputViewY1);
    io.Double(1444, p.dGInputViewY2);
    io.Double(1452, p.dGridXStep);
    io.Double(1460, p.dGridYStep);
    io.Double(1468, p.dDefaultMaterialEMod);
    io.Double(1476, p.dDefaultMaterialSpecificMass);
    // 1484..1611: reserved reals.
    io.Chars(1612, 1000, p.pcComment);
    // 2612..2615: reserved.
}

// The nine counts of the header, by item kind 1..9.
int32_t* HeaderCount(TProbSpec& p, TItemKind kind)
{
    // The pointer refers into p and is valid only as long as p. The callers loop over kinds 1 to
    // kNumItemKinds and dereference the result without a test, so a new kind needs its own case
    // here.
    switch (kind) {
    case ikNode: return &p.nNumNodes;
    case ikMember: return &p.nNumMembers;
    case ikSection: return &p.nNumSections;
    case ikSupport: return &p.nNumSupports;
    case ikPrescDisp: return &p.nNumPrescDisps;
    case ikNodeLoad: return &p.nNumNodeLoads;
    case ikMemberLoad: return &p.nNumMemberLoads;
    case ikLoadCase: return &p.nNumLoadCases;
    case ikLoadCombination: return &p.nNumLoadCombinations;
    default: return nullptr;
    }
}

bool NearZero(double v) { return std::fabs(v) < 1e-8; }

} // namespace

int TStoreSpecs::PutData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    if (const int rc = OpenStorage(true); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        TProbSpec p;
        // Works on a copy of the model's settings, so the stamps below do not reach the model yet.
        c.CGetProbSpec(p);
        p.dtChanged = NowAsDays();
        // A project without a creation date gets the moment of this save, so on a first save both
        // dates are equal.
        if (p.dtCreated == 0)
            p.dtCreated = p.dtChanged;
        // Filled only when empty, so the name of the creator survives later saves.
        if (p.sUserCreated.empty())
            p.sUserCreated = CurrentUserName();
        if (p.sUserChanged.empty())
            p.sUserChanged = CurrentUserName();
        mRec.Clear();
        TFieldIO io(mRec, true);
        SpecFields(io, p);
        if (const int rc = WriteRecord(mRec.Data()); rc != 0)
            return rc;
        // The stamped copy goes back only after the record was written; when the write fails the
        // model keeps its former dates and names.
        c.CSetProbSpec(p);
        return 0;
    });
}

int TStoreSpecs::GetData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    if (const int rc = OpenStorage(false); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        if (ReadRecord(mRec.Data()) != 0)
            return -1;
        TProbSpec p;
        TFieldIO io(mRec, false);
        SpecFields(io, p);
        if (!io.Ok())
            return -1;
        // All counts are checked before any is set, so a header with one bad count leaves the
        // model's counts as they were. Zero and the exact capacity are both accepted.
        for (TItemKind kind = 1; kind <= kNumItemKinds; ++kind) {
            const int32_t n = *HeaderCount(p, kind);
            if (n < 0 || n > c.CGetMaxNum(kind))
                return -1;
        }
        // From here on the model accepts item numbers up to these counts, which the other readers
        // depend on.
        for (TItemKind kind = 1; kind <= kNumItemKinds; ++kind)
            c.CSetNum(kind, *HeaderCount(p, kind));

        // Unusable settings are replaced instead of refusing the file. A start page outside 0 to
        // 10000 becomes 0.
        if (p.nStartPageNr < 0 || p.nStartPageNr > 10000)
            p.nStartPageNr = 0;
        // A grid step of practically zero would put all grid lines on top of each other.
        if (NearZero(p.dGridXStep))
            p.dGridXStep = 1.0;
        if (NearZero(p.dGridYStep))
            p.dGridYStep = 1.0;
        // Name and modulus are replaced together so that they describe the same material. The
        // value is in kN/m2 and equals 210000 N/mm2, the usual modulus of steel.
        if (NearZero(p.dDefaultMaterialEMod)) {
            p.sDefaultMaterialName = "Staal";
            p.dDefaultMaterialEMod = 210000000.0;
        }
        // In kg/m3, and judged separately from the modulus, so it can be filled in beside a
        // material name that came from the file.
        if (NearZero(p.dDefaultMaterialSpecificMass))
            p.dDefaultMaterialSpecificMass = 8000.0;
        c.CSetProbSpec(p);
        return 0;
    });
}

// ---- V100Ldnm.BIN ----

namespace {

// nType is 0 for a load case and 1 for a combination, and nNr counts within its own kind.
struct LoadNameRec
{
    int32_t nType = 0, nNr = 0;
    std::string sLoadName;
};

void LoadNameFields(TFieldIO& io, LoadNameRec& r)
{
    io.Int32(0, r.nType);
    io.Int32(4, r.nNr);
    io.Text(8, kText, r.sLoadName);
}

} // namespace

int TStoreLoadName::PutData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    if (const int rc = OpenStorage(true); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        // Shared by both loops: type and nr go into the record, while loadNum serves only to fetch
        // the name from the model.
        auto put = [&](int type, int nr, int loadNum) {
            LoadNameRec r{type, nr, c.CGetLoadingName(loadNum)};
            mRec.Clear();
            TFieldIO io(mRec, true);
            LoadNameFields(io, r);
            return WriteRecord(mRec.Data());
        };
        const int cases = c.CGetNum(ikLoadCase);
        for (int i = 1; i <= cases; ++i)
            if (const int rc = put(0, i, c.IndexToLoadNum(i)); rc != 0)
                return rc;
        for (int k = 1; k <= c.CGetNum(ikLoadCombination); ++k)
            if (const int rc = put(1, k, c.IndexToLoadNum(cases + k)); rc != 0)
                return rc;
        return 0;
    });
}

int TStoreLoadName::GetData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    if (const int rc = OpenStorage(false); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        const int n = NumRecords();
        if (n < 0)
            return -1;
        // Both counts must already have been set from the header; with counts of 0 each record
        // would be skipped.
        const int cases = c.CGetNum(ikLoadCase);
        const int combinations = c.CGetNum(ikLoadCombination);
        for (int k = 0; k < n; ++k) {
            if (ReadRecord(mRec.Data()) != 0)
                return -1;
            LoadNameRec r;
            TFieldIO io(mRec, false);
            LoadNameFields(io, r);
            if (!io.Ok())
                return -1;
            // A number outside the header's count of its kind names nothing: the record is skipped.
            const bool isCase = r.nType == 0;
            if (r.nNr < 1 || r.nNr > (isCase ? cases : combinations))
                continue;
            // The reverse of the numbering used in writing. A type other than 0 is treated as a
            // combination.
            c.CSetLoadingName(c.IndexToLoadNum(isCase ? r.nNr : cases + r.nNr), r.sLoadName);
        }
        return 0;
    });
}

// ---- V100Ldcm.BIN ----

namespace {

struct FactorRec
{
    int32_t nNr = 0, nLoadCase = 0;
    double dFactor = 0;
};

void FactorFields(TFieldIO& io, FactorRec& r)
{
    io.Int32(0, r.nNr);
    io.Int32(4, r.nLoadCase);
    io.Real(8, r.dFactor);
}

} // namespace

int TStoreLoadCombination::PutData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    if (const int rc = OpenStorage(true); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        // Writes the full table, including factors of 0: 2 combinations and 3 cases give 6
        // records.
        for (int k = 1; k <= c.CGetNum(ikLoadCombination); ++k)
            for (int l = 1; l <= c.CGetNum(ikLoadCase); ++l) {
                FactorRec r{k, l, c.CGetLoadingCombinationFactor(k, l)};
                mRec.Clear();
                TFieldIO io(mRec, true);
                FactorFields(io, r);
                if (const int rc = WriteRecord(mRec.Data()); rc != 0)
                    return rc;
            }
        return 0;
    });
}

int TStoreLoadCombination::GetData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    if (const int rc = OpenStorage(false); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        const int n = NumRecords();
        if (n < 0)
            return -1;
        for (int k = 0; k < n; ++k) {
            if (ReadRecord(mRec.Data()) != 0)
                return -1;
            FactorRec r;
            TFieldIO io(mRec, false);
            FactorFields(io, r);
            if (!io.Ok())
                return -1;
            // Each record names its own combination and case, so a file holding only part of the
            // table sets just those factors and leaves the others alone.
            c.CSetLoadingCombinationFactor(r.nNr, r.nLoadCase, r.dFactor);
        }
        return 0;
    });
}

// ---- V100PLst.BIN ----

namespace {

struct PrintItemRec
{
    uint8_t PrintSelection = 0;
    int32_t nNr = 0, nFirstLine = 0, nLastLine = 0, nPar1 = 0, nPar2 = 0, nPar3 = 0;
};

void PrintItemFields(TFieldIO& io, PrintItemRec& r)
{
    // The selection takes one byte and the numbers start at 4, which leaves three bytes unused.
    io.Byte(0, r.PrintSelection);
    io.Int32(4, r.nNr);
    io.Int32(8, r.nFirstLine);
    io.Int32(12, r.nLastLine);
    io.Int32(16, r.nPar1);
    io.Int32(20, r.nPar2);
    io.Int32(24, r.nPar3);
    // Tested on reading only, as the value is then cast to TPrintSelection. A value past the last
    // selection marks the record as bad, so ReadItems stops before it makes an item of it.
    if (!io.Writing() && r.PrintSelection > psTableOfContents)
        io.Fail();
}

} // namespace

int TStorePrintListItem::PutData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    if (const int rc = OpenStorage(true); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        const TPrintList* list = c.GetPrintList();
        // List positions count from 0, unlike the item numbers of the model. The order of the
        // records is the order of the list, and no position is stored.
        for (int i = 0; i < list->GetCount(); ++i) {
            const TPrintListItem* item = list->GetItem(i);
            PrintItemRec r{uint8_t(item->PrintSelection), item->nNr,   item->nFirstLine, item->nLastLine,
                           item->nPar1,                   item->nPar2, item->nPar3};
            mRec.Clear();
            TFieldIO io(mRec, true);
            PrintItemFields(io, r);
            if (const int rc = WriteRecord(mRec.Data()); rc != 0)
                return rc;
        }
        return 0;
    });
}

int TStorePrintListItem::ReadItems(TConstruction& c)
{
    if (const int rc = OpenStorage(false); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        TPrintList* list = c.GetPrintList();
        // Emptied only once the file is open, since AddItem appends. An error further on leaves a
        // partly filled list, which GetData then replaces by the default setting.
        list->FreeAllItems();
        const int n = NumRecords();
        if (n < 0)
            return -1;
        for (int k = 0; k < n; ++k) {
            if (ReadRecord(mRec.Data()) != 0)
                return -1;
            PrintItemRec r;
            TFieldIO io(mRec, false);
            PrintItemFields(io, r);
            if (!io.Ok())
                return -1;
            list->AddItem(TPrintSelection(r.PrintSelection), r.nNr, r.nFirstLine, r.nLastLine, r.nPar1, r.nPar2,
                          r.nPar3);
        }
        return 0;
    });
}

int TStorePrintListItem::GetData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    // A print list that cannot be read does not fail the project: the default list for the present
    // cases and combinations takes its place and the result is still 0. The header must therefore
    // have been read first.
    if (ReadItems(c) != 0)
        c.GetPrintList()->DefaultSetting(c.CGetNum(ikLoadCase), c.CGetNum(ikLoadCombination));
    return 0;
}

// ---- V100MDrw.BIN ----

namespace {

// One flag per member, kept in a file of its own and not in the member record.
struct DrawRec
{
    int32_t nNr = 0;
    bool bDraw = false;
};

void DrawFields(TFieldIO& io, DrawRec& r)
{
    io.Int32(0, r.nNr);
    io.Bool(4, r.bDraw);
}

} // namespace

int TStoreMemberDrawDiagram::PutData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    if (const int rc = OpenStorage(true); rc != 0)
        return rc;
    return Guarded(*this, [&] {
        // A record is written for each member, whether its flag is set or not, so that reading
        // restores both states.
        for (int i = 1; i <= c.CGetNum(ikMember); ++i) {
            DrawRec r{i, CGetDrawMemberDiagram(c, i)};
            mRec.Clear();
            TFieldIO io(mRec, true);
            DrawFields(io, r);
            if (const int rc = WriteRecord(mRec.Data()); rc != 0)
                return rc;
        }
        return 0;
    });
}

int TStoreMemberDrawDiagram::GetData(TConstruction& c)
{
    if (!IsInitialised())
        return -9;
    const int opened = OpenStorage(false);
    // This one code is not treated as an error: all members get their diagram switched on and
    // reading counts as successful. Other nonzero codes are passed to the caller.
    if (opened == -10) {
        for (int i = 1; i <= c.CGetNum(ikMember); ++i)
            CSetDrawMemberDiagram(c, i, true);
        return 0;
    }
    if (opened != 0)
        return opened;
    return Guarded(*this, [&] {
        const int n = NumRecords();
        if (n < 0)
            return -1;
        for (int k = 0; k < n; ++k) {
            if (ReadRecord(mRec.Data()) != 0)
                return -1;
            DrawRec r;
            TFieldIO io(mRec, false);
            DrawFields(io, r);
            // Flags are set by the number in the record; a member that has no record in the file
            // keeps the flag it had.
            CSetDrawMemberDiagram(c, r.nNr, r.bDraw);
        }
        return 0;
    });
}
