// Import of projects of the older single-file format: blocks of 128-byte records holding the
// header, load names, item tables and combination factors.
#include "model/OswImportOS0.h"

#include "library/base/KvWin1252.h"
#include "model/OswModelError.h"
#include "model/OswVar.h"
#include "model/Real48.h"
#include "model/TConstruction.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Reads an old project file into a model, block after block in one fixed order, since the size of
// later blocks follows from the counts in the header. Import fetches each block through TFileBin,
// picks its fields with TBlock at fixed offsets and hands them to the model's setters. Failures
// send a text to the warning sink and end as -1. OswImportOS0 calls CFrameInit before the import
// and again after a failed one, so no half-read project stays behind.
TOswWarningSink& WarningSink()
{
    static TOswWarningSink sink;
    return sink;
}

// Without a sink the text is dropped and the import runs on unchanged.
void DispWarning(const std::string& text)
{
    if (WarningSink())
        WarningSink()(text);
}

constexpr int kRecord = 128;
// I/O result of a read past the end of the file.
constexpr int kReadPastEnd = 100;

// Fixed-record reading of the old format: a block of b bytes takes b / 128 + 1 records.
class TFileBin
{
public:
    ~TFileBin() { CloseFile(); }

    int OpenFile(const std::string& name)
    {
        mFile = std::fopen(std::filesystem::path(name).c_str(), "rb");
        if (mFile)
            return 0;
        // Code 2 stands for a file that is not there, 5 for any other reason it cannot be opened.
        return errno == ENOENT ? 2 : 5;
    }

    int ReadBytes(std::vector<uint8_t>& dest, size_t size)
    {
        dest.assign(size, 0);
        uint8_t buffer[kRecord];
        size_t done = 0;
        // The count is size / 128 + 1 even for an exact multiple: 301 bytes take 3 records, 256
        // bytes also 3, and an empty block still takes one. The extra record must be read, or each
        // later block would start too early.
        for (size_t rec = 0; rec <= size / kRecord; ++rec) {
            if (std::fread(buffer, 1, kRecord, mFile) != size_t(kRecord))
                return std::ferror(mFile) ? 5 : kReadPastEnd;
            const size_t take = std::min<size_t>(kRecord, size - done);
            std::copy(buffer, buffer + take, dest.begin() + std::ptrdiff_t(done));
            done += take;
        }
        return 0;
    }

    void CloseFile()
    {
        // Clearing the pointer lets the destructor run after an explicit close, and after an
        // exception the destructor closes the file.
        if (mFile)
            std::fclose(mFile);
        mFile = nullptr;
    }

private:
    std::FILE* mFile = nullptr;
};

void DispDiskError(int code)
{
    // Import passes 145 for contents that do not fit the format. The codes 2, 5 and 100 from
    // opening and reading end up in the numbered message.
    if (code == 145 || code == 153)
        DispWarning("Bestand niet leesbaar");
    else if (code == 240 || code == 241)
        DispWarning("Disk is vol");
    else
        DispWarning("FOUT: Foutnummer is " + std::to_string(code));
}

// Field readers of a block; every read stays inside the block.
struct TBlock
{
    // Refers to the buffer of Import, which each read fills anew. An earlier TBlock then shows the
    // new bytes, so what is needed later has to be copied out before the next read.
    const std::vector<uint8_t>& b;
    // Low byte first and signed: the bytes FF FF give -1, where Word gives 65535.
    int Int16(size_t off) const { return int16_t(uint16_t(b[off] | (b[off + 1] << 8))); }
    unsigned Word(size_t off) const { return unsigned(b[off] | (b[off + 1] << 8)); }
    double Real(size_t off) const { return Real48::FromBytes(&b[off]).ToDouble(); }
    // Length byte and `capacity` characters; false when the length exceeds the capacity.
    bool Text(size_t off, int capacity, std::string& out) const
    {
        const int len = b[off];
        if (len > capacity)
            return false;
        out = Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&b[off + 1]), size_t(len)));
        return true;
    }
};

constexpr size_t kHeaderSize = 301;
// Eighteen names of 81 bytes, each a length byte and 80 characters.
constexpr size_t kLoadNamesSize = 18 * 81;
// Nine by nine factors, six bytes each, make 486 bytes.
constexpr size_t kFactorsSize = 9 * 9 * 6;

// Item kinds of the nine header counts, in file order, and the record size of each block.
constexpr TItemKind kCountKinds[9] = {ikNode,     ikMember,          ikSection,         ikSupport,     ikPrescDisp,
                                      ikLoadCase, ikLoadCombination, ikMemberLoad,      ikNodeLoad};

// Thrown only after the warning has gone out, so the catch adds no text of its own.
struct TImportFailed
{
};

double ClampLimit(double v)
{
    // A limit outside the range becomes 0 and not the nearest bound: 2e10 gives 0.
    return (v < -1e10 || v > 1e10) ? 0.0 : v;
}

int Import(TConstruction& c, const std::string& fileName)
{
    TFileBin file;
    std::vector<uint8_t> data;
    auto read = [&](size_t size) {
        if (const int rc = file.ReadBytes(data, size); rc != 0) {
            DispDiskError(rc);
            throw TImportFailed{};
        }
        return TBlock{data};
    };
    auto unreadable = [] {
        DispDiskError(145);
        throw TImportFailed{};
    };

    if (const int rc = file.OpenFile(fileName); rc != 0) {
        DispDiskError(rc);
        return -1;
    }

    TBlock h = read(kHeaderSize);
    std::string program;
    // The leading word and the program text are checked before any other field is used, since the
    // offsets below hold for this format only.
    if (h.Word(0) != 300 || !h.Text(2, 80, program) || program != "8088") {
        DispWarning("FOUT: Verkeerde versie van Quendal");
        return -1;
    }
    int counts[9];
    for (int k = 0; k < 9; ++k) {
        counts[k] = h.Int16(83 + 2 * size_t(k));
        // The counts set the size of the reads below, so a negative or too large one has to stop
        // the import here. The model takes them over only after all nine have passed.
        if (counts[k] < 0 || counts[k] > c.CGetMaxNum(kCountKinds[k]))
            unreadable();
    }
    std::string project, part;
    if (!h.Text(101, 80, project) || !h.Text(182, 80, part))
        unreadable();
    const double limits[4] = {ClampLimit(h.Real(271)), ClampLimit(h.Real(277)), ClampLimit(h.Real(283)),
                              ClampLimit(h.Real(289))};
    for (int k = 0; k < 9; ++k)
        c.CSetNum(kCountKinds[k], counts[k]);
    const int nodes = counts[0], members = counts[1], sections = counts[2], supports = counts[3],
              prescDisps = counts[4], memberLoads = counts[7], nodeLoads = counts[8];

    TBlock names = read(kLoadNamesSize);
    for (int n = 1; n <= 18; ++n) {
        std::string name;
        if (!names.Text(size_t(n - 1) * 81, 80, name))
            unreadable();
        c.CSetLoadingName(n, name);
    }

    TBlock nb = read(size_t(nodes) * 16);
    for (int i = 1; i <= nodes; ++i) {
        // Records follow each other without a gap, so node 3 starts at byte 32. A real takes six
        // bytes of an eight-byte place; the last two are skipped.
        const size_t o = size_t(i - 1) * 16;
        c.CSetNodeX(i, nb.Real(o));
        c.CSetNodeY(i, nb.Real(o + 8));
    }

    TBlock mb = read(size_t(members) * 24);
    for (int i = 1; i <= members; ++i) {
        const size_t o = size_t(i - 1) * 24;
        std::string name;
        // The name is checked before the member's fields are stored; a length byte above 15 breaks
        // off the whole import.
        if (!mb.Text(o + 8, 15, name))
            unreadable();
        c.CSetMemberStartNode(i, mb.Int16(o));
        c.CSetMemberEndNode(i, mb.Int16(o + 2));
        c.CSetMemberType(i, mb.Int16(o + 4));
        c.CSetMemberProfileNr(i, mb.Int16(o + 6));
        c.CSetMemberProfileName(i, name);
    }

    TBlock sb = read(size_t(sections) * 136);
    for (int i = 1; i <= sections; ++i) {
        // The name fills bytes 6 to 21, the material text bytes 46 to 126, and the axis the last
        // two of the 136.
        const size_t o = size_t(i - 1) * 136;
        std::string name, material;
        if (!sb.Text(o + 6, 15, name) || !sb.Text(o + 46, 80, material))
            unreadable();
        c.CSetSectionE(i, sb.Real(o));
        c.CSetSectionName(i, name);
        c.CSetSectionA(i, sb.Real(o + 24));
        c.CSetSectionI(i, sb.Real(o + 32));
        c.CSetSectionW(i, sb.Real(o + 40));
        c.CSetSectionMaterialName(i, material);
        c.CSetSectionSW(i, sb.Real(o + 128));
        c.CSetSectionAxis(i, sb.Int16(o + 134));
    }

    TBlock sp = read(size_t(supports) * 4);
    for (int i = 1; i <= supports; ++i) {
        const size_t o = size_t(i - 1) * 4;
        c.CSetSupportNode(i, sp.Int16(o));
        c.CSetSupportType(i, sp.Int16(o + 2));
    }

    TBlock pd = read(size_t(prescDisps) * 16);
    for (int i = 1; i <= prescDisps; ++i) {
        const size_t o = size_t(i - 1) * 16;
        c.CSetPrescDispNode(i, pd.Int16(o));
        c.CSetPrescDispType(i, pd.Int16(o + 2));
        c.CSetPrescDispValue(i, pd.Real(o + 8));
    }

    TBlock ml = read(size_t(memberLoads) * 40);
    for (int i = 1; i <= memberLoads; ++i) {
        const size_t o = size_t(i - 1) * 40;
        c.CSetMemberLoadLCase(i, ml.Int16(o));
        c.CSetMemberLoadMember(i, ml.Int16(o + 2));
        c.CSetMemberLoadType(i, ml.Int16(o + 4));
        // Both places and values are read for every kind of load, also where the kind uses only
        // the first pair.
        c.CSetMemberLoadPlace1(i, ml.Real(o + 8));
        c.CSetMemberLoadValue1(i, ml.Real(o + 16));
        c.CSetMemberLoadPlace2(i, ml.Real(o + 24));
        c.CSetMemberLoadValue2(i, ml.Real(o + 32));
    }

    TBlock nl = read(size_t(nodeLoads) * 16);
    for (int i = 1; i <= nodeLoads; ++i) {
        const size_t o = size_t(i - 1) * 16;
        c.CSetNodeLoadLCase(i, nl.Int16(o));
        c.CSetNodeLoadNode(i, nl.Int16(o + 2));
        c.CSetNodeLoadType(i, nl.Int16(o + 4));
        c.CSetNodeLoadValue(i, nl.Real(o + 8));
    }

    TBlock fb = read(kFactorsSize);
    // Stored per combination, with the load cases running fastest: combination 2, case 3 is factor
    // 11 from 0, at byte 66. All 81 are read, whatever the counts say.
    for (int k = 1; k <= 9; ++k)
        for (int l = 1; l <= 9; ++l)
            c.CSetLoadingCombinationFactor(k, l, fb.Real(size_t((k - 1) * 9 + (l - 1)) * 6));

    file.CloseFile();
    c.CSetProjectIsOpen(true);
    // Only input was read, so results have to be calculated anew.
    c.CSetProjectCalculated(false);
    TProbSpec p;
    // Starts from the model's own record, so fields that are not set below keep the value they
    // have there.
    c.CGetProbSpec(p);
    p.dtCreated = 0;
    p.dtChanged = 0;
    p.sProject = project;
    p.sOnderdeel = part;
    p.nNumNodes = nodes;
    p.nNumMembers = members;
    p.nNumSections = sections;
    p.nNumSupports = supports;
    p.nNumPrescDisps = prescDisps;
    p.nNumLoadCases = counts[5];
    p.nNumLoadCombinations = counts[6];
    p.nNumMemberLoads = memberLoads;
    p.nNumNodeLoads = nodeLoads;
    p.dGInputLimitX1 = limits[0];
    p.dGInputLimitX2 = limits[1];
    p.dGInputLimitY1 = limits[2];
    p.dGInputLimitY2 = limits[3];
    c.CSetProbSpec(p);
    c.SetUnits(gUnits);
    // Entries 5 and 6 are the load cases and combinations, in the order of kCountKinds.
    c.GetPrintList()->DefaultSetting(counts[5], counts[6]);
    return 0;
}

} // namespace

void OswSetImportWarningSink(TOswWarningSink sink)
{
    WarningSink() = std::move(sink);
}

int OswImportOS0(TConstruction& c, const std::string& fileName)
{
    if (fileName.empty())
        return -1;
    // With an error code exists does not throw; a path that cannot be examined is reported as not
    // found.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(fileName), ec)) {
        DispWarning("Bestand niet gevonden");
        return -1;
    }
    // The model is reset only from here on, so an empty name or a missing file leaves the current
    // project as it was.
    c.CFrameInit();
    int rc = -1;
    try {
        rc = Import(c, fileName);
    } catch (const TImportFailed&) {
        rc = -1;
    } catch (const EModelRangeError&) {
        // A setter refused a value from the file. Import sent no text for this, so the warning is
        // given here.
        DispWarning("Bestand niet leesbaar");
        rc = -1;
    }
    if (rc != 0)
        c.CFrameInit();
    return rc;
}

int TConstruction::CImportOS0(const std::string& fileName)
{
    return OswImportOS0(*this, fileName);
}
