// The header and content lines of the input and result sections of the program's report; every
// value is the model's value times the factor of the user's unit of its quantity.
#include "reports/content/OswReportText.h"
#include "reports/content/TOswReportDumpFile.h"

#include "model/OswMemberDetail.h"
#include "model/OswProfileLibrary.h"
#include "model/TConstruction.h"

#include <algorithm>

namespace {

using osw_report::DisplacementTypeText;
using osw_report::Fmt;
using osw_report::ForceTypeText;
using osw_report::Line;
using osw_report::MemberLoadTypeText;
using osw_report::MemberTypeText;
using osw_report::SupportTypeText;

// Qt reads the bytes as UTF-8 here, so names and unit texts from the model must be in that
// encoding for accented letters to come out right.
QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Formats one number with a printf-style pattern. The caller has to apply the unit factor first,
// since nothing here scales the value.
QString F(const char* format, double value)
{
    return Fmt(format, {value});
}

QString N(int value)
{
    return QString::number(value);
}

// Pads on the left to four places so that numbers line up: 7 becomes three spaces and a 7. The
// width is a minimum, so a five-digit number keeps all its digits and only makes the cell wider.
QString D4(int value)
{
    return Fmt("%4d", {value});
}

// Right-aligns a type text in at least six places; longer text is not cut off.
QString S6(const QString& text)
{
    return Fmt("%6s", {text.toStdString()});
}

}  // namespace

// ---- Input ---------------------------------------------------------------------------------------

void TOswReportDumpFile::InitNodes()
{
    // The project is dereferenced without a test, here and in the other builders, so one must be
    // set or gpConstruction must exist before a section is built.
    const TConstruction& c = *Construction();
    const QString u = Text(c.GetUnitNameBraced(4));
    // The factor and the unit name above must be fetched for the same quantity number. If only one
    // is changed, the column heading no longer fits the figures below it.
    const double f = c.GetUnitFactor(4);
    FSectionHeader << Line({"Knoop", "X", "Y"}) << Line({"nummer", QStringLiteral("coördinaat"),
                                                         QStringLiteral("coördinaat")})
                   << Line({"", u, u});
    // Model items are numbered from 1 up to and including the count. A project without nodes
    // yields the header lines and no content.
    for (int n = 1; n <= c.CGetNum(ikNode); ++n)
        FSectionContent << Line({N(n), F("%.4f", c.CGetNodeX(n) * f), F("%.4f", c.CGetNodeY(n) * f)});
}

void TOswReportDumpFile::InitMembers()
{
    const TConstruction& c = *Construction();
    FSectionHeader << Line({"Staaf", "Begin", "Eind", "Staaf", "Profiel", "Naam", "Lengte"})
                   << Line({"nummer", "Knoop", "Knoop", "Type", "nr/type", "profiel", Text(c.GetUnitNameBraced(5))});
    // Taken once before the loop as the upper bound for a valid profile number.
    const int sections = c.CGetNum(ikSection);
    for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
        const int nr = c.CGetMemberProfileNr(m);
        // A member may carry a profile number that points to no section. The name is asked for
        // only within 1..sections: with 3 sections, number 3 gives its name, while 0 and 4 both
        // give "-".
        const QString name = nr <= 0 || nr > sections ? QStringLiteral("-") : Text(c.CGetSectionName(nr));
        const QString type = MemberTypeText(c.CGetMemberType(m));
        FSectionContent << Line({N(m), D4(c.CGetMemberStartNode(m)), D4(c.CGetMemberEndNode(m)), S6(type),
                                 Text(c.CGetMemberProfile(m)), name,
                                 F("%.4f", c.CGetMemberLength(m) * c.GetUnitFactor(5))});
    }
}

void TOswReportDumpFile::InitSections()
{
    const TConstruction& c = *Construction();
    auto u = [&c](int q) { return Text(c.GetUnitNameBraced(q)); };
    FSectionHeader << Line({"Profiel", "Elasticiteits", "Soortelijke", "Oppervlakte", "Traagheids-", "Weerstands-",
                            "Naam"})
                   << Line({"nr", "Modulus", "Massa", "Doorsnede", "moment", "moment", "profiel"})
                   << Line({"", u(6), u(29), u(7), u(8), u(9), ""});
    // Scientific notation keeps six significant digits whatever the size of the value, which suits
    // columns whose magnitudes lie far apart: 210000 prints as 2.10000e+05.
    auto e = [&c](double v, int q) { return F("%.5e", v * c.GetUnitFactor(q)); };
    for (int p = 1; p <= c.CGetNum(ikSection); ++p)
        FSectionContent << Line({N(p), e(c.CGetSectionE(p), 6), e(c.CGetSectionSM(p), 29), e(c.CGetSectionA(p), 7),
                                 e(c.CGetSectionI(p), 8), e(c.CGetSectionW(p), 9), Text(c.CGetSectionName(p))});
}

void TOswReportDumpFile::InitSupports()
{
    const TConstruction& c = *Construction();
    FSectionHeader << Line({"Oplegging", "Knoop", "Opleg"}) << Line({"nummer", "nummer", "type"});
    for (int s = 1; s <= c.CGetNum(ikSupport); ++s)
        FSectionContent << Line({N(s), D4(c.CGetSupportNode(s)), S6(SupportTypeText(c.CGetSupportType(s)))});
}

void TOswReportDumpFile::InitPrescDisps()
{
    const TConstruction& c = *Construction();
    // One value column serves both translations and rotations, so its heading joins the unit names
    // of quantities 10 and 11.
    FSectionHeader << Line({"Verpl.", "Knoop", "Verplaatsings", "Verplaatsing"})
                   << Line({"nummer", "nummer", "type", Text(c.GetUnitNameBraced(10) + c.GetUnitNameBraced(11))});
    for (int d = 1; d <= c.CGetNum(ikPrescDisp); ++d) {
        const int dir = c.CGetPrescDispType(d);
        // Direction 3 is the rotation and takes quantity 11; the other directions are lengths and
        // take 10. The factor must therefore be chosen per row, not once for the table.
        const double f = c.GetUnitFactor(dir == 3 ? 11 : 10);
        FSectionContent << Line({N(d), D4(c.CGetPrescDispNode(d)), S6(DisplacementTypeText(dir)),
                                 F("%.5f", c.CGetPrescDispValue(d) * f)});
    }
}

void TOswReportDumpFile::InitNodeLoads()
{
    const TConstruction& c = *Construction();
    FSectionHeader << Line({"Knoopbel.", "Belasting", "Knoop", "Kracht", "Kracht/Koppel"})
                   << Line({"nummer", "geval", "nummer", "Type",
                            Text(c.GetUnitNameBraced(12) + c.GetUnitNameBraced(13))});
    for (int l = 1; l <= c.CGetNum(ikNodeLoad); ++l) {
        const int dir = c.CGetNodeLoadType(l);
        // Direction 3 is a couple and is scaled with quantity 13, other directions are forces with
        // 12. The heading names both units because the rows share one column.
        const double f = c.GetUnitFactor(dir == 3 ? 13 : 12);
        FSectionContent << Line({N(l), D4(c.CGetNodeLoadLCase(l)), D4(c.CGetNodeLoadNode(l)),
                                 S6(ForceTypeText(dir)), F("%.4f", c.CGetNodeLoadValue(l) * f)});
    }
}

void TOswReportDumpFile::InitMemberLoads()
{
    const TConstruction& c = *Construction();
    auto u = [&c](int q) { return Text(c.GetUnitNameBraced(q)); };
    // The begin value can be in one of three units, depending on the load type. Two stand in the
    // second header line and the third in an extra line beneath; the end value knows only the unit
    // of quantity 16.
    FSectionHeader << Line({"Staafbel.", "Bel.", "Staaf", "Kracht", "Begin rel.", "Belasting begin", "Eind rel.",
                            "Belasting eind"})
                   << Line({"nummer", "geval", "nr", "type", "", u(14) + u(15), "", u(16)})
                   << Line({"", "", "", "", "", u(16), "", ""});
    for (int l = 1; l <= c.CGetNum(ikMemberLoad); ++l) {
        const int kind = c.CGetMemberLoadType(l);
        const QString kindText = MemberLoadTypeText(kind);
        // Picks the unit of the begin value: type 1 uses quantity 14, types 2 to 5 use 15 and
        // types from 6 up use 16. Type 4, for example, is scaled with 15 and has no end value.
        const int q = kind == 1 ? 14 : kind <= 5 ? 15 : 16;
        // Only types 6 to 11 have a second place and value. For the others those two cells are
        // left as empty strings, so that each row still has eight cells and the columns stay in
        // step with the header.
        const bool distributed = kind >= 6 && kind <= 11;
        // The two places are relative positions along the member and are printed without a unit
        // factor; only the load values are scaled.
        FSectionContent << Line({N(l), D4(c.CGetMemberLoadLCase(l)), D4(c.CGetMemberLoadMember(l)), S6(kindText),
                                 F("%.5f", c.CGetMemberLoadPlace1(l)),
                                 F("%.4f", c.CGetMemberLoadValue1(l) * c.GetUnitFactor(q)),
                                 distributed ? F("%.5f", c.CGetMemberLoadPlace2(l)) : QString(),
                                 distributed ? F("%.4f", c.CGetMemberLoadValue2(l) * c.GetUnitFactor(16))
                                             : QString()});
    }
}

// Part 0 gives just the combination's name as a content line, without header; part 1 gives the
// table of factors. Any other part adds nothing.
void TOswReportDumpFile::InitLoadCombinations(int combination, int part)
{
    const TConstruction& c = *Construction();
    if (part == 0) {
        // Combination names follow the whole range reserved for load cases, not the cases in use.
        // If that maximum were 100, combination 2 would be loading 102, even with only three cases
        // defined.
        FSectionContent << Text(c.CGetLoadingName(c.CGetMaxNum(ikLoadCase) + combination));
    } else if (part == 1) {
        FSectionHeader << Line({"Belasting", "Naam", "Vermenigvuldigings"})
                       << Line({"geval", "belastinggeval", "factor"});
        // Each load case gets a row, also when its factor in this combination is zero.
        for (int lc = 1; lc <= c.CGetNum(ikLoadCase); ++lc)
            FSectionContent << Line({N(lc), Text(c.CGetLoadingName(lc)),
                                     F("%.5f", c.CGetLoadingCombinationFactor(combination, lc))});
    }
}

// ---- Results -------------------------------------------------------------------------------------

namespace {

// The three header lines of the member end-force tables.
void EndForceHeader(const TConstruction& c, QStringList& header)
{
    auto u = [&c](int q) { return Text(c.GetUnitNameBraced(q)); };
    header << Line({"Staaf", "Begin", "Eind", "Fx", "Fx", "Fy", "Fy", "Tz", "Tz"})
           << Line({"nr", "knp", "knp", "begin", "eind", "begin", "eind", "begin", "eind"})
           << Line({"", "", "", u(17), u(17), u(18), u(18), u(19), u(19)});
}

// Shared by the local and global tables. The flag affects only the Fx and Fy columns: the moment
// acts about the axis perpendicular to the plane, so turning the axes leaves it unchanged and both
// tables read it from the same calls.
void EndForceLines(const TConstruction& c, int load, bool global, QStringList& content)
{
    const double f17 = c.GetUnitFactor(17), f18 = c.GetUnitFactor(18), f19 = c.GetUnitFactor(19);
    for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
        double fx1 = 0, fx2 = 0, fy1 = 0, fy2 = 0;
        // Fills the four values by reference in the order of the columns: begin and end of x, then
        // begin and end of y.
        c.CGetMemberEndForces(load, m, global, fx1, fx2, fy1, fy2);
        content << Line({N(m), D4(c.CGetMemberStartNode(m)), D4(c.CGetMemberEndNode(m)), F("%.3f", fx1 * f17),
                         F("%.3f", fx2 * f17), F("%.3f", fy1 * f18), F("%.3f", fy2 * f18),
                         F("%.3f", c.CGetLMemForceT1(load, m) * f19), F("%.3f", c.CGetLMemForceT2(load, m) * f19)});
    }
}

}  // namespace

void TOswReportDumpFile::InitMemForcesLocal(int loadNum)
{
    EndForceHeader(*Construction(), FSectionHeader);
    EndForceLines(*Construction(), loadNum, false, FSectionContent);
}

void TOswReportDumpFile::InitMemForcesGlobal(int loadNum)
{
    EndForceHeader(*Construction(), FSectionHeader);
    EndForceLines(*Construction(), loadNum, true, FSectionContent);
}

void TOswReportDumpFile::InitMinMaxMoments(int loadNum, bool fieldOnly)
{
    // The end moments and the extreme values share quantity 19, so a single factor serves all four
    // moment columns. The places are printed as the model gives them, with no unit in the heading.
    const TConstruction& c = *Construction();
    const QString u = Text(c.GetUnitNameBraced(19));
    const double f = c.GetUnitFactor(19);
    FSectionHeader << Line({"Staaf", "Begin", "Eind", "M", "M", "Plaats", "M-min", "Plaats", "M-max"})
                   << Line({"nr", "knp", "knp", "begin", "eind", "M-min", "", "M-max", ""})
                   << Line({"", "", "", u, u, "", u, "", u});
    for (int m = 1; m <= c.CGetNum(ikMember); ++m) {
        // Skipped members leave gaps in the first column, because rows carry the member's own
        // number and are not renumbered.
        if (fieldOnly && !c.IsMinMaxMInField(loadNum, m))
            continue;
        FSectionContent << Line({N(m), D4(c.CGetMemberStartNode(m)), D4(c.CGetMemberEndNode(m)),
                                 F("%.3f", c.CGetLMemForceT1(loadNum, m) * f),
                                 F("%.3f", c.CGetLMemForceT2(loadNum, m) * f),
                                 F("%.6f", c.CGetMaxMMinPlace(loadNum, m)), F("%.3f", c.CGetMaxMMinValue(loadNum, m) * f),
                                 F("%.6f", c.CGetMaxMMaxPlace(loadNum, m)),
                                 F("%.3f", c.CGetMaxMMaxValue(loadNum, m) * f)});
    }
}

void TOswReportDumpFile::InitSupportForces(int loadNum)
{
    const TConstruction& c = *Construction();
    // Both reaction forces use quantity 22, the reaction moment 23.
    const double f22 = c.GetUnitFactor(22), f23 = c.GetUnitFactor(23);
    FSectionHeader << Line({"Oplegging", "Knoop", "Oplegging", "Fx", "Fy", "Tz"})
                   << Line({"nummer", "nr", "type", Text(c.GetUnitNameBraced(22)), Text(c.GetUnitNameBraced(22)),
                            Text(c.GetUnitNameBraced(23))});
    for (int s = 1; s <= c.CGetNum(ikSupport); ++s)
        FSectionContent << Line({N(s), D4(c.CGetSupportNode(s)), S6(SupportTypeText(c.CGetSupportType(s))),
                                 F("%.3f", c.CGetSupportForceRX(loadNum, s) * f22),
                                 F("%.3f", c.CGetSupportForceRY(loadNum, s) * f22),
                                 F("%.3f", c.CGetSupportForceRM(loadNum, s) * f23)});
}

void TOswReportDumpFile::InitPrescDispForces(int loadNum)
{
    const TConstruction& c = *Construction();
    FSectionHeader << Line({"Vrg.verpl.", "Knoop", "Type", "Kracht/Koppel"})
                   << Line({"nr", "nr", "", Text(c.GetUnitNameBraced(22) + c.GetUnitNameBraced(23))});
    for (int d = 1; d <= c.CGetNum(ikPrescDisp); ++d) {
        const int dir = c.CGetPrescDispType(d);
        // The force belonging to an imposed rotation (direction 3) is a couple, hence quantity 23.
        // These are the quantities of the support reactions, not those of the imposed displacement
        // itself.
        const double f = c.GetUnitFactor(dir == 3 ? 23 : 22);
        FSectionContent << Line({N(d), D4(c.CGetPrescDispNode(d)), S6(DisplacementTypeText(dir)),
                                 F("%.4f", c.CGetPrescDispForce(loadNum, d) * f)});
    }
}

void TOswReportDumpFile::InitNodeDisplacements(int loadNum)
{
    const TConstruction& c = *Construction();
    const double f20 = c.GetUnitFactor(20), f21 = c.GetUnitFactor(21);
    FSectionHeader << Line({"Knoop", "ux", "uy", "phi-z"})
                   << Line({"nummer", Text(c.GetUnitNameBraced(20)), Text(c.GetUnitNameBraced(20)),
                            Text(c.GetUnitNameBraced(21))});
    // Displacements lie in one row of three per node: x, y, rotation. Node n ends at 3n, so node 4
    // reads entries 10, 11 and 12; the third is an angle and takes its own factor.
    for (int n = 1; n <= c.CGetNum(ikNode); ++n)
        FSectionContent << Line({N(n), F("%.5f", c.CGetDisplacement(loadNum, 3 * n - 2) * f20),
                                 F("%.5f", c.CGetDisplacement(loadNum, 3 * n - 1) * f20),
                                 F("%.5f", c.CGetDisplacement(loadNum, 3 * n) * f21)});
}

// Results come back along two ways: the maxima through the reference arguments, and the values per
// cut through the project, where InitMemDetailed reads them with CGetWSnede.
bool TOswReportDumpFile::RunMemberDetail(int loadNum, int member, double& stress, double& relDefl, int& stressCut,
                                         int& deflCut)
{
    // The member's table and the lines under it ask for the same detail, one after the other.
    if (FLastMemberDetail && FLastMemberDetail->load == loadNum && FLastMemberDetail->member == member) {
        // Only the maxima are remembered here, and load and member are the whole key. Reuse is
        // therefore valid only while the project, its results and its cut values are as the last
        // run left them.
        const TMemberDetail& last = *FLastMemberDetail;
        stress = last.stress;
        relDefl = last.relDefl;
        stressCut = last.stressCut;
        deflCut = last.deflCut;
        // A remembered failure is returned as a failure, so the second section does not repeat the
        // attempt.
        return last.ok;
    }
    // Forget the old entry before calculating. An exception that passes through this method then
    // leaves no entry behind instead of one for another member.
    FLastMemberDetail.reset();
    TConstruction& c = *Construction();
    TOswProfileLibrary* library = gpProfileLibrary;
    // The destructor gives the profiles back when the method returns or an exception leaves it,
    // also after a preparation that failed halfway. It must stay declared before the try block
    // that borrows them.
    struct Restore {
        TOswProfileLibrary* library;
        TConstruction& c;
        ~Restore()
        {
            if (library)
                library->RestoreMPr(c);
        }
    } restore{library, c};
    bool ok = true;
    try {
        // The profiles must be in place before the calculation starts. Without a library this step
        // is skipped and the member is calculated with the project's data as they are.
        if (library && !library->GenerateProfileNrs(c, true))
            ok = false;
        else
            CalcMemberDetailed(&c, loadNum, member, c.GetNumSnedes(), stress, relDefl, stressCut, deflCut);
    } catch (const EProfileLibError&) {
        // Only a profile library error counts as a missing detail; other exceptions travel on to
        // the caller.
        ok = false;
    }
    FLastMemberDetail = TMemberDetail{loadNum, member, ok, stress, relDefl, stressCut, deflCut};
    return ok;
}

void TOswReportDumpFile::InitMemDetailed(int loadNum, int member)
{
    const TConstruction& c = *Construction();
    auto u = [&c](int q) { return Text(c.GetUnitNameBraced(q)); };
    FSectionHeader << Line({"Snede", "Plaats", "N", "V", "M", "phi-z", "Doorbuiging", "Doorbuiging"})
                   << Line({"nr", "", "", "", "", "", "relatief", "absoluut"})
                   << Line({"", "", u(17), u(18), u(19), u(21), u(20), u(20)});
    double stress = 0, relDefl = 0;
    int stressCut = 0, deflCut = 0;
    // The header is already written at this point, so a failed calculation leaves a table with
    // headings and no rows.
    if (!RunMemberDetail(loadNum, member, stress, relDefl, stressCut, deflCut))
        return;
    // Keeps the number of parts within 1 to 101. The loop below includes both ends and so prints
    // one row more: 10 gives indices 0 to 10, shown as cuts 1 to 11, and 0 is raised to 1 and
    // gives two rows.
    const int cuts = std::clamp(c.GetNumSnedes(), 1, 101);
    const double f17 = c.GetUnitFactor(17), f18 = c.GetUnitFactor(18), f19 = c.GetUnitFactor(19);
    const double f20 = c.GetUnitFactor(20), f21 = c.GetUnitFactor(21);
    // The second index of CGetWSnede does not follow the printed order: 0 is the place, 6 N, 1 V,
    // 2 M, 3 the rotation, 4 the relative and 5 the absolute deflection.
    for (int i = 0; i <= cuts; ++i)
        FSectionContent << Line({N(i + 1), F("%.6f", c.CGetWSnede(i, 0)), F("%.3f", c.CGetWSnede(i, 6) * f17),
                                 F("%.3f", c.CGetWSnede(i, 1) * f18), F("%.3f", c.CGetWSnede(i, 2) * f19),
                                 F("%.5f", c.CGetWSnede(i, 3) * f21), F("%.5f", c.CGetWSnede(i, 4) * f20),
                                 F("%.5f", c.CGetWSnede(i, 5) * f20)});
}

void TOswReportDumpFile::InitMemDetailedInfo(int loadNum, int member)
{
    const TConstruction& c = *Construction();
    double stress = 0, relDefl = 0;
    int stressCut = 0, deflCut = 0;
    // Without a detail no line is written at all, so the table above stays without a closing text.
    if (!RunMemberDetail(loadNum, member, stress, relDefl, stressCut, deflCut))
        return;
    // The cuts are named by the numbers of the table above, which counts them from 1.
    if (stressCut < 0) {
        // A negative cut marks the stress as unknown because profile data are incomplete. The
        // deflection line further down is still written.
        FSectionContent << Line({QStringLiteral("Max. spanning (M/W+N/A) niet bekend; Profielgegevens onvolledig")});
    } else {
        double w = 0;
        try {
            // W is fetched only to be shown beside the stress, which has already been calculated.
            // If the lookup throws, zero is printed and the rest of the line is kept.
            w = c.CGetMemberW(member);
        } catch (const std::exception&) {
            w = 0;
        }
        FSectionContent << Line({QStringLiteral("Max. spanning (M/W+N/A) in snede ") + N(stressCut + 1) +
                                 QStringLiteral(": ") + F("%.2f", stress * c.GetUnitFactor(24)) + QLatin1Char(' ') +
                                 Text(c.GetUnitName(24)) + QStringLiteral(" met W = ") +
                                 Text(FormatExpo(w * c.GetUnitFactor(9), 5, 2)) + QLatin1Char(' ') +
                                 Text(c.GetUnitNameBraced(9))});
    }
    // The deflection is a fraction of the member length and so has no unit factor; only L is
    // converted. A line with 0.00250 * L and L = 6.00000 stands for a deflection of 0.015 in the
    // unit of L.
    FSectionContent << Line({QStringLiteral("Max. doorbuiging (rel.) in snede ") + N(deflCut + 1) + QStringLiteral(": ") +
                             F("%.5f", relDefl) + QStringLiteral(" * L met L= ") +
                             F("%.5f", c.CGetMemberLength(member) * c.GetUnitFactor(5)) + QLatin1Char(' ') +
                             Text(c.GetUnitName(5))});
}

void TOswReportDumpFile::InitMemOverview(int member)
{
    const TConstruction& c = *Construction();
    auto u = [&c](int q) { return Text(c.GetUnitNameBraced(q)); };
    FSectionHeader << Line({"BG", "Fx", "Fx", "Fy", "Fy", "Tz", "Tz"})
                   << Line({"BC", "begin", "eind", "begin", "eind", "begin", "eind"})
                   << Line({"", u(17), u(17), u(18), u(18), u(19), u(19)});
    const int cases = c.CGetNum(ikLoadCase);
    const double f17 = c.GetUnitFactor(17), f18 = c.GetUnitFactor(18), f19 = c.GetUnitFactor(19);
    // One running counter covers the load cases first and then the combinations, giving one row
    // for each.
    for (int j = 1; j <= cases + c.CGetNum(ikLoadCombination); ++j) {
        // Results of combinations start after the fixed maximum of load cases. With 3 cases, j = 5
        // is combination 2: its forces are read at kMaxLoadCases + 2 and its row is labelled BC 2.
        const int load = j <= cases ? j : kMaxLoadCases + (j - cases);
        const QString label = j <= cases ? Fmt("BG %d", {j}) : Fmt("BC %d", {j - cases});
        FSectionContent << Line({label, F("%.3f", c.CGetLMemForceN1(load, member) * f17),
                                 F("%.3f", c.CGetLMemForceN2(load, member) * f17),
                                 F("%.3f", c.CGetLMemForceD1(load, member) * f18),
                                 F("%.3f", c.CGetLMemForceD2(load, member) * f18),
                                 F("%.3f", c.CGetLMemForceT1(load, member) * f19),
                                 F("%.3f", c.CGetLMemForceT2(load, member) * f19)});
    }
}
