// The fixture project of the program's report tests: a portal frame with two load cases and
// one combination, a clamp, a hinge and a prescribed settlement, calculated; and a report
// object on it with a fixed clock and date, page header "%FILENAME%@C%NONE%@R%PAGE%".
#pragma once

#include "model/FakeMessages.h"
#include "model/FrameBuilder.h"

#include "library/TKvGlobals.h"
#include "library/TKvProjectSettings.h"
#include "model/OswCalculate.h"
#include "model/OswVar.h"
#include "reports/content/TOswReportDumpFile.h"
#include "reports/framework/TKvReportSettings.h"

#include <QDateTime>

namespace osw_report_test {

struct PortalProject {
    TFrameBuilder f;

    PortalProject()
    {
        f.Section(2.1e8, 5.38e-3, 3.692e-5, 3.889e-4, "HEA 200");
        f.Node(0, 0);
        f.Node(0, 4);
        f.Node(6, 4);
        f.Node(6, 0);
        f.Member(1, 2);
        f.Member(2, 3);
        f.Member(3, 4);
        f.Support(1, 4);
        f.Support(4, 3);
        f.PrescDisp(4, 2, -0.005);
        f.Cases(2);
        f.MemberLoad(1, 2, 7, 0.0, -10.0, 1.0, -10.0);
        f.NodeLoad(2, 2, 1, 5.0);
        f.Combination({1.2, 1.5});
        TConstruction& c = f.c;
        c.CSetLoadingName(1, "Permanent");
        c.CSetLoadingName(2, "Wind");
        c.CSetLoadingName(10, "Uiterste grens");
        c.CSetFilename("/tmp/portaal.OSW");
        TProbSpec spec;
        c.CGetProbSpec(spec);
        spec.sProject = "Loods Oost";
        spec.sOnderdeel = "Spant";
        c.CSetProbSpec(spec);
        TRecordingMessages messages;
        Calculate(c, messages);
    }
};

// Settings of the report tests, put back afterwards.
struct ReportSettingsGuard {
    THeaderFooterInts elements = ganHeaderFooterElement;
    std::array<bool, 16> defaults = gabPrintSelectDefault;
    TKvProjectSettings project = KvProjectSettings();
    bool ownGlobals = false;

    ReportSettingsGuard()
    {
        if (!KvGlobals) {
            CreateKvGlobals();
            ownGlobals = true;
        }
        gabPrintSelectDefault.fill(true);
        ganHeaderFooterElement[1] = {0, 4, 0, 9, 0, 0, 0, 0};
        ganHeaderFooterElement[2] = {0, 0, 0, 0, 0, 0, 0, 5};
        KvProjectSettings().DateUseCurrent = false;
        KvProjectSettings().DateStamp = QStringLiteral("17-12-2026");
    }
    ~ReportSettingsGuard()
    {
        ganHeaderFooterElement = elements;
        gabPrintSelectDefault = defaults;
        KvProjectSettings() = project;
        if (ownGlobals)
            FreeKvGlobals();
    }
};

// Readies a report of project `c` with the default print list, `settings` and a fixed clock.
inline void PrepareReport(TOswReportDumpFile& report, TConstruction& c, TKvReportSettings& settings)
{
    c.GetPrintList()->DefaultSetting(c.CGetNum(ikLoadCase), c.CGetNum(ikLoadCombination));
    report.SetConstruction(&c);
    report.SetReportSettings(&settings);
    report.OnAfterInitialize = [](TKvReportDumpFile& s) {
        if (s.ReportDataModule())
            s.ReportDataModule()->Now = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)); };
    };
}

// The report of the project with the default print list and a fixed clock.
struct PortalReport {
    ReportSettingsGuard guard;
    PortalProject project;
    TKvReportSettings settings;
    TOswReportDumpFile report;

    PortalReport()
    {
        PrepareReport(report, project.f.c, settings);
    }
};

}  // namespace osw_report_test
