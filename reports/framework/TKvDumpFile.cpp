// Reader of a calculation's dump file.
#include "reports/framework/TKvDumpFile.h"

#include "library/base/KvFileUtils.h"
#include "library/gui/KvWinUtils.h"
#include "reports/framework/ReportErrors.h"

#include <string>

void TKvCommonDumpFile::Initialize()
{
    CalculationDateString.clear();
    CalculationTimeString.clear();
    ProgramName.clear();
    DumpFileName.clear();
}

void TKvDumpFile::Initialize()
{
    // The base clears ProgramName, so the product name must be set after this call.
    TKvCommonDumpFile::Initialize();
    ProgramName = QString::fromStdString(KvVersionInfo ? KvVersionInfo->GetProductName()
                                                       : TKvVersionInfo().GetProductName());
}

void TKvCommonDumpFile::OpenFile(TDumpFileOpenType openType)
{
    if (DumpFileName.isEmpty())
        throw EDumpFileError(QStringLiteral("Dump filename empty"));
    // An fstream that is still open refuses a second open. CloseFile also clears old error flags
    // and sets FIsFileOpen to false, which stays so if anything below throws.
    CloseFile();
    const std::string name = DumpFileName.toStdString();
    const QString quoted = QLatin1Char('"') + DumpFileName + QLatin1Char('"');
    switch (openType) {
    case foRewrite:
        FDumpFile.open(name, std::ios::out | std::ios::trunc);
        break;
    case foAppend:
        FDumpFile.open(name, std::ios::out | std::ios::app);
        break;
    case foReset:
        FDumpFile.open(name, std::ios::in);
        break;
    }
    if (!FDumpFile.is_open())
        throw EDumpFileError(quoted + QStringLiteral(" cannot be opened"));
    // Only reading checks the heading. The stream is closed before each throw, so a rejected file
    // is not left open.
    if (openType == foReset) {
        std::string heading;
        int version = 0;
        const bool ok = ReadHeading(FDumpFile, heading, version);
        if (!ok) {
            FDumpFile.close();
            throw EDumpFileError(quoted + QStringLiteral(" is not a valid dumpfile"));
        }
        // The heading need only contain ProgramName, in any letter case.
        if (!QString::fromStdString(heading).toUpper().contains(ProgramName.toUpper())) {
            FDumpFile.close();
            throw EDumpFileError(quoted + QStringLiteral(" is not a ") + ProgramName + QStringLiteral(" dumpfile"));
        }
    }
    FIsFileOpen = true;
}

void TKvCommonDumpFile::CloseFile()
{
    if (FDumpFile.is_open())
        FDumpFile.close();
    // Closing leaves the end-of-file and failure flags set; without this a reused stream could
    // refuse to read.
    FDumpFile.clear();
    FIsFileOpen = false;
}

void TKvCommonDumpFile::ReadDateTime()
{
    OpenFile(foReset);
    // OpenFile has already read the heading, so the stream goes back to the start to count the
    // first nine lines from there. Flags are cleared first because seekg does nothing on a failed
    // stream.
    FDumpFile.clear();
    FDumpFile.seekg(0);
    CalculationDateString.clear();
    CalculationTimeString.clear();
    std::string line;
    for (int i = 0; i < 9 && std::getline(FDumpFile, line); ++i) {
        const QString text = QString::fromStdString(line);
        // The first colon ends the label: "TIME: 12:30:05" gives "12:30:05". Lines without a colon
        // or with nothing after it are skipped, and if two lines match, the later one wins.
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon < 0 || text.mid(colon + 1).trimmed().isEmpty())
            continue;
        if (text.startsWith(QLatin1String("DATE")))
            CalculationDateString = text.mid(colon + 1).trimmed();
        else if (text.startsWith(QLatin1String("TIME")))
            CalculationTimeString = text.mid(colon + 1).trimmed();
    }
    CloseFile();
}
