// Text dump of a calculated project (CR LF lines, fixed-width columns, internal units).
#include "model/OswDump.h"

#include "library/base/KvFileUtils.h"
#include "library/base/KvNumFormat.h"
#include "library/base/KvWin1252.h"
#include "library/base/VekLib.h"
#include "model/OswMemberDetail.h"
#include "model/OswProfileLibrary.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>

namespace {

// Writes the input tables of a model and then, for each load case and each combination, its
// results to a text file. OswDumpAll opens a temporary file next to the target, lets TDump::All
// write every block and puts the file in the target's place only when it is complete. All text
// passes through OswDumpLine, which throws when the stream fails; the exception travels up to
// OswDumpAll, which removes the temporary file. The results are read from the model, so it has to
// be calculated first, while the member overviews are worked out during the dump.
const std::string kSeparator(80, '-');
const std::string kClosing(80, '=');
// Number of parts a member is divided into for its overview; ten parts have eleven section rows.
constexpr int kDumpSections = 10;

class TDump {
public:
    // Both references are kept, so the model and the stream must outlive the dump object.
    TDump(TConstruction& model, std::ofstream& file) : c(model), f(file) {}

    // The line end is written out as CR LF, which relies on the stream being opened in binary
    // mode. Output is buffered, so a full disk may show up only some lines later or at the close.
    void OswDumpLine(const std::string& text)
    {
        const std::string line = Utf8ToWin1252(text) + "\r\n";
        f.write(line.data(), static_cast<std::streamsize>(line.size()));
        if (!f)
            throw std::ios_base::failure("Fout bij schrijven van het dumpbestand");
    }
    void Line(std::string_view format, std::initializer_list<TFmtArg> args) { OswDumpLine(KvFormat(format, args)); }

    void OswDumpTitle()
    {
        OswDumpLine("DUMP QUENDAL WINDOWS");
        OswDumpLine(kClosing);
        OswDumpLine("Bestandsnaam = \"" + VekPathFileName(c.CGetFileName()) + "\"");
        static const char* const names[] = {"Knopen", "Staven", "Profielen", "Opleggingen",
                                            "Voorgeschreven verplaatsingen", "Knoopbelastingen", "Staafbelastingen",
                                            "Belastinggevallen", "Belasting Combinaties"};
        // The names are picked by item kind, counted from 1. The array must keep the order of the
        // kinds and hold an entry for each of them, so a new kind needs a name here as well.
        for (int kind = 1; kind <= kNumItemKinds; ++kind)
            Line("%4d  %s", {c.CGetNum(kind), names[kind - 1]});
        Line("Standaard materiaal: %s", {c.GetDefaultMaterialName()});
        Line("E-Modulus: %.6e", {c.GetDefaultMaterialEMod()});
        OswDumpLine(kClosing);
    }

    // Opens a block with its title, column heading and rule. The caller adds the rows and the
    // closing line, and keeps the widths of heading and rows in step.
    void Head(const std::string& title, const std::string& heading)
    {
        OswDumpLine(title);
        OswDumpLine(heading);
        OswDumpLine(kSeparator);
    }

    void OswDumpNodes()
    {
        Head("Knopen", KvFormat("%5s %18s %18s", {"Knoop", "X-coordinaat", "Y-coordinaat"}));
        for (int i = 1; i <= c.CGetNum(ikNode); ++i)
            Line("%5d %18.4f %18.4f", {i, c.CGetNodeX(i), c.CGetNodeY(i)});
        OswDumpLine(kClosing);
    }

    void OswDumpMembers()
    {
        Head("Staven", KvFormat("%5s %5s %5s %5s %16s %12s", {"Staaf", "Begin", "Eind", "Type", "Nr/Naam", "Lengte"}));
        for (int i = 1; i <= c.CGetNum(ikMember); ++i) {
            const int sec = c.CGetMemberProfileNr(i);
            // A member shows its profile number when it has one, from 1 up; otherwise the column
            // holds its profile name.
            const std::string name = sec >= 1 ? KvFormat("%d", {sec}) : c.CGetMemberProfileName(i);
            Line("%5d %5d %5d %5d %16s %12.4f", {i, c.CGetMemberStartNode(i), c.CGetMemberEndNode(i),
                                                 c.CGetMemberType(i), name, c.CGetMemberLength(i)});
        }
        OswDumpLine(kClosing);
    }

    void OswDumpProfiles()
    {
        Head("Profielen", KvFormat("%5s %12s %12s %12s %12s %16s", {"Prof.", "E-modulus", "A", "Ixx", "Wxx", "Naam"}));
        // A modulus and an area lie many powers of ten apart, so these columns use exponents to
        // keep their digits within the fixed width.
        for (int i = 1; i <= c.CGetNum(ikSection); ++i)
            Line("%5d %12.5e %12.5e %12.5e %12.5e %16s", {i, c.CGetSectionE(i), c.CGetSectionA(i), c.CGetSectionI(i),
                                                          c.CGetSectionW(i), c.CGetSectionName(i)});
        OswDumpLine(kClosing);
    }

    void OswDumpSupports()
    {
        Head("Opleggingen", KvFormat("%10s %10s %10s", {"Oplegging", "Knoop", "Type"}));
        for (int i = 1; i <= c.CGetNum(ikSupport); ++i)
            Line("%10d %10d %10d", {i, c.CGetSupportNode(i), c.CGetSupportType(i)});
        OswDumpLine(kClosing);
    }

    void OswDumpPrescDisps()
    {
        Head("Voorgeschreven verplaatsingen", KvFormat("%10s %10s %10s %18s", {"VV", "Knoop", "Type", "Grootte"}));
        for (int i = 1; i <= c.CGetNum(ikPrescDisp); ++i)
            Line("%10d %10d %10d %18.5f", {i, c.CGetPrescDispNode(i), c.CGetPrescDispType(i), c.CGetPrescDispValue(i)});
        OswDumpLine(kClosing);
    }

    void OswDumpNodeLoads()
    {
        Head("Knoop belastingen", KvFormat("%8s %8s %8s %8s %18s", {"KnpBel", "BG", "Knoop", "Type", "Grootte"}));
        for (int i = 1; i <= c.CGetNum(ikNodeLoad); ++i)
            Line("%8d %8d %8d %8d %18.4f", {i, c.CGetNodeLoadLCase(i), c.CGetNodeLoadNode(i), c.CGetNodeLoadType(i),
                                            c.CGetNodeLoadValue(i)});
        OswDumpLine(kClosing);
    }

    void OswDumpMemberLoads()
    {
        Head("Staaf belastingen", KvFormat("%5s %5s %5s %5s %12s %14s %12s %14s",
                                           {"StfB", "BG", "Staaf", "Type", "Begin", "Waarde", "Eind", "Waarde"}));
        for (int i = 1; i <= c.CGetNum(ikMemberLoad); ++i) {
            const int kind = c.CGetMemberLoadType(i);
            // Only the distributed kinds have a second place and value. For the other kinds the
            // row ends after the first pair, leaving the last two columns empty.
            if (kind >= kFirstDistributedLoadKind && kind <= kMaxMemberLoadKind)
                Line("%5d %5d %5d %5d %12.5f %14.4f %12.5f %14.4f",
                     {i, c.CGetMemberLoadLCase(i), c.CGetMemberLoadMember(i), kind, c.CGetMemberLoadPlace1(i),
                      c.CGetMemberLoadValue1(i), c.CGetMemberLoadPlace2(i), c.CGetMemberLoadValue2(i)});
            else
                Line("%5d %5d %5d %5d %12.5f %14.4f", {i, c.CGetMemberLoadLCase(i), c.CGetMemberLoadMember(i), kind,
                                                       c.CGetMemberLoadPlace1(i), c.CGetMemberLoadValue1(i)});
        }
        OswDumpLine(kClosing);
    }

    void OswDumpLoadCombs()
    {
        // Each combination gets a block of its own, with a row for every load case in use, also
        // where the factor is zero.
        for (int k = 1; k <= c.CGetNum(ikLoadCombination); ++k) {
            Head(KvFormat("Belasting Combinatie %d", {k}), KvFormat("%5s %18s", {"BG", "Factor"}));
            for (int j = 1; j <= c.CGetNum(ikLoadCase); ++j)
                Line("%5d %18.4f", {j, c.CGetLoadingCombinationFactor(k, j)});
            OswDumpLine(kClosing);
        }
    }

    // "%s %d" of a title: the load case or the combination of a load number.
    std::string LoadLabel(int loadNum) const
    {
        // Numbers above the count of load cases are combinations, shifted by 9: load number 11 is
        // combination 2. That 9 has to equal CGetMaxNum(ikLoadCase), which All uses to form these
        // numbers.
        if (loadNum <= c.CGetNum(ikLoadCase))
            return KvFormat("bel.geval %d", {loadNum});
        return KvFormat("bel.comb. %d", {loadNum - 9});
    }

    // Serves both axis systems; the flag picks the title and the directions in which the end
    // forces are given.
    void MemberForces(int loadNum, bool global)
    {
        Head((global ? "Staafkrachten in globaal assenstelsel; " : "Staafkrachten in lokaal assenstelsel; ") +
                 LoadLabel(loadNum),
             KvFormat("%4s %4s %4s %10s %10s %10s %10s %10s %10s",
                      {"Stf", "beg.", "eind", "Fxb", "Fxe", "Fyb", "Fye", "Tzb", "Tze"}));
        for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
            double N1 = 0, N2 = 0, D1 = 0, D2 = 0;
            // The forces come back as both N values and then both D values, which is the order of
            // the columns Fxb, Fxe, Fyb and Fye.
            c.CGetMemberEndForces(loadNum, m, global, N1, N2, D1, D2);
            // The local end moments serve the global table too: turning the axes within the plane
            // does not change a moment about the axis at right angles to it.
            const double T1 = c.CGetLMemForceT1(loadNum, m), T2 = c.CGetLMemForceT2(loadNum, m);
            Line("%4d %4d %4d %10.3f %10.3f %10.3f %10.3f %10.3f %10.3f",
                 {m, c.CGetMemberStartNode(m), c.CGetMemberEndNode(m), N1, N2, D1, D2, T1, T2});
        }
        OswDumpLine(kClosing);
    }
    void OswDumpMemFLocal(int loadNum) { MemberForces(loadNum, false); }
    void OswDumpMemFGlobal(int loadNum) { MemberForces(loadNum, true); }

    void OswDumpMaxM(int loadNum)
    {
        Head("Minimum/maximum momenten; " + LoadLabel(loadNum),
             KvFormat("%4s %4s %4s %10s %10s %10s %10s %10s %10s",
                      {"Stf", "beg.", "eind", "Mb", "Me", "pl. Mmin", "Mmin", "pl. Mmax", "Mmax"}));
        // Each row sets the end moments beside the extremes along the member, each extreme
        // preceded by its place.
        for (int m = 1; m <= c.CGetNum(ikMember); ++m)
            Line("%4d %4d %4d %10.3f %10.3f %10.7f %10.3f %10.7f %10.3f",
                 {m, c.CGetMemberStartNode(m), c.CGetMemberEndNode(m), c.CGetLMemForceT1(loadNum, m),
                  c.CGetLMemForceT2(loadNum, m), c.CGetMaxMMinPlace(loadNum, m), c.CGetMaxMMinValue(loadNum, m),
                  c.CGetMaxMMaxPlace(loadNum, m), c.CGetMaxMMaxValue(loadNum, m)});
        OswDumpLine(kClosing);
    }

    void OswDumpSupportForces(int loadNum)
    {
        Head("Oplegkrachten; " + LoadLabel(loadNum),
             KvFormat("%5s %5s %5s %15s %15s %15s", {"Opl.", "Knoop", "Type", "Fx", "Fy", "Tz"}));
        for (int i = 1; i <= c.CGetNum(ikSupport); ++i)
            Line("%5d %5d %5d %15.5f %15.5f %15.5f",
                 {i, c.CGetSupportNode(i), c.CGetSupportType(i), c.CGetSupportForceRX(loadNum, i),
                  c.CGetSupportForceRY(loadNum, i), c.CGetSupportForceRM(loadNum, i)});
        OswDumpLine(kClosing);
    }

    void OswDumpPrescDispForces(int loadNum)
    {
        Head("Krachten bij voorgeschreven verplaatsingen; " + LoadLabel(loadNum),
             KvFormat("%5s %5s %5s %18s", {"VV", "Knoop", "Type", "Kracht/koppel"}));
        for (int i = 1; i <= c.CGetNum(ikPrescDisp); ++i)
            Line("%5d %5d %5d %15.5f",
                 {i, c.CGetPrescDispNode(i), c.CGetPrescDispType(i), c.CGetPrescDispForce(loadNum, i)});
        OswDumpLine(kClosing);
    }

    void OswDumpNodeDisplacements(int loadNum)
    {
        Head("Verplaatsingen knooppunten; " + LoadLabel(loadNum),
             KvFormat("%5s %15s %15s %15s", {"Knoop", "ux", "uy", "phiz"}));
        // Displacements are stored three to a node, as ux, uy and phiz: node 2 has numbers 4, 5
        // and 6.
        for (int n = 1; n <= c.CGetNum(ikNode); ++n)
            Line("%5d %15.5f %15.5f %15.5f", {n, c.CGetDisplacement(loadNum, 3 * n - 2),
                                              c.CGetDisplacement(loadNum, 3 * n - 1), c.CGetDisplacement(loadNum, 3 * n)});
        OswDumpLine(kClosing);
    }

    void OswDumpMemDetailed(int loadNum, int m)
    {
        // The library gives profile numbers for the time of this overview, and RestoreMPr has to
        // undo that on each way out: here, after an exception and at the normal end. When the
        // numbers cannot be made, this member gets no block and the dump goes on with the next.
        if (gpProfileLibrary && !gpProfileLibrary->GenerateProfileNrs(c, true)) {
            gpProfileLibrary->RestoreMPr(c);
            return;
        }
        try {
            // Filled by CalcMemberDetailed. The stress is in kN/m2, so 235000 times 0.001 prints
            // as 235.00 N/mm2; W goes from m3 to mm3 with 1e9, so 0.0001 m3 is 100000 mm3.
            double stress = 0.0, relDefl = 0.0;
            // A stress section that is still negative after the calculation means that no stress
            // is known, and the text below says so.
            int stressSection = -1, deflSection = 0;
            TConstruction* self = &c;
            // CGetWSnede takes no member or load number, so the rows must be read before another
            // member is calculated.
            CalcMemberDetailed(self, loadNum, m, kDumpSections, stress, relDefl, stressSection, deflSection);
            Head(KvFormat("Staafoverzicht; %s; staaf %d", {LoadLabel(loadNum), m}),
                 KvFormat("%5s %11s %11s %11s %11s %11s %11s %11s",
                          {"snede", "plaats", "N", "V", "M", "phi", "doorb.rel.", "doorb.abs."}));
            for (int k = 1; k <= kDumpSections + 1; ++k) {
                // The table counts its sections from 0, the printed rows from 1. The columns do
                // not follow the order of the second index: N has index 6 but stands directly
                // after the place, index 0.
                const int r = k - 1;
                Line("%5d %11.6f %11.3f %11.3f %11.3f %11.6f %11.6f %11.6f",
                     {k, c.CGetWSnede(r, 0), c.CGetWSnede(r, 6), c.CGetWSnede(r, 1), c.CGetWSnede(r, 2),
                      c.CGetWSnede(r, 3), c.CGetWSnede(r, 4), c.CGetWSnede(r, 5)});
            }
            OswDumpLine(kClosing);
            // Section numbers as the rows above count them (from 1).
            if (stressSection < 0)
                OswDumpLine("Max. spanning (M/W+N/A) niet bekend; Profielgegevens onvolledig");
            else
                OswDumpLine("Max. spanning (M/W+N/A) in snede " + KvFormat("%d", {stressSection + 1}) + ": " +
                            KvFormat("%.2f", {stress * 0.001}) + " N/mm2 met W = " +
                            FormatExpo(c.CGetMemberW(m) * 1e9, 5, 2) + " mm3");
            // The deflection is relative to the member length, so the length is printed with it to
            // let the reader work out the real value.
            OswDumpLine("Max. doorbuiging (rel.) in snede " + KvFormat("%d", {deflSection + 1}) + ": " +
                        KvFormat("%.5f", {relDefl}) + " * L met L= " + KvFormat("%.5f", {c.CGetMemberLength(m)}) +
                        " m");
            OswDumpLine(kClosing);
        } catch (...) {
            // The profile numbers are put back before the exception goes on to OswDumpAll, so a
            // failed write does not leave the model changed.
            if (gpProfileLibrary)
                gpProfileLibrary->RestoreMPr(c);
            throw;
        }
        if (gpProfileLibrary)
            gpProfileLibrary->RestoreMPr(c);
    }

    // All result blocks of one load number, which may stand for a load case or a combination; the
    // member overviews come last, one per member.
    void LoadBlocks(int loadNum)
    {
        OswDumpMemFLocal(loadNum);
        OswDumpMemFGlobal(loadNum);
        OswDumpMaxM(loadNum);
        OswDumpSupportForces(loadNum);
        OswDumpPrescDispForces(loadNum);
        OswDumpNodeDisplacements(loadNum);
        for (int m = 1; m <= c.CGetNum(ikMember); ++m)
            OswDumpMemDetailed(loadNum, m);
    }

    void All()
    {
        OswDumpTitle();
        OswDumpNodes();
        OswDumpMembers();
        OswDumpProfiles();
        OswDumpSupports();
        OswDumpPrescDisps();
        OswDumpNodeLoads();
        OswDumpMemberLoads();
        OswDumpLoadCombs();
        for (int i = 1; i <= c.CGetNum(ikLoadCase); ++i)
            LoadBlocks(i);
        // Combinations are numbered after the highest possible load case, not after the last one
        // in use: with 3 cases and a maximum of 9, the first combination is load number 10.
        for (int j = 1; j <= c.CGetNum(ikLoadCombination); ++j)
            LoadBlocks(c.CGetMaxNum(ikLoadCase) + j);
    }

private:
    TConstruction& c;
    std::ofstream& f;
};

}  // namespace

bool OswDumpAll(TConstruction& model, const std::string& fileName)
{
    namespace fs = std::filesystem;
    const fs::path target(fileName);
    // The temporary file has the target's full name with an ending added. It therefore lies in the
    // same folder, and the finished dump can take the target's place without moving to another
    // disk.
    fs::path temp = target;
    temp += ".~tmp";
    if (!KvFileReplaceable(fileName))
        return false;  // a write-protected dump is left alone, as a project save leaves it
    // Truncation clears what an earlier broken-off run may have left under this name.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    try {
        TDump(model, file).All();
        // Closing writes out the last buffered bytes, so an error can appear as late as this. The
        // stream is tested again before the old dump is replaced.
        file.close();
        if (!file)
            throw std::ios_base::failure("Fout bij schrijven van het dumpbestand");
        if (!KvReplaceFile(temp.string(), fileName))
            throw std::ios_base::failure("Fout bij schrijven van het dumpbestand");
    } catch (...) {
        // The file is closed first because Windows does not remove an open one. The error code
        // form of remove does not throw, so the caller gets the original exception.
        file.close();
        std::error_code ec;
        fs::remove(temp, ec);
        throw;
    }
    return true;
}

bool OswDumpAll(const std::string& fileName)
{
    // Without a program model there is nothing to write, and an existing dump stays as it is.
    if (!gpConstruction)
        return false;
    return OswDumpAll(*gpConstruction, fileName);
}
