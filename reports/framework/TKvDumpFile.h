// Reader of a calculation's dump file: checks its heading and takes the calculation's date
// and time from its first lines.
#pragma once

#include "library/TKvObject.h"

#include <QStringList>

#include <fstream>

enum TDumpFileOpenType { foReset = 0, foRewrite = 1, foAppend = 2 };

class TKvCommonDumpFile : public TKvObject {
public:
    TKvCommonDumpFile() { TKvCommonDumpFile::Initialize(); }
    // Clears date, time, program name and file name.
    virtual void Initialize();

    // Opens the file; reading checks that the heading names ProgramName (EDumpFileError, the
    // file closed, otherwise).
    void OpenFile(TDumpFileOpenType openType);
    void CloseFile();
    // Date and time from the lines among the first 9 that begin with "DATE" / "TIME".
    void ReadDateTime();

    bool IsFileOpen() const { return FIsFileOpen; }
    QString DumpFileName;
    QString ProgramName;
    QString CalculationDateString;
    QString CalculationTimeString;
    int IdentifierCount = 0;
    QStringList Identifiers;

protected:
    bool FIsFileOpen = false;
    std::fstream FDumpFile;
};

class TKvDumpFile : public TKvCommonDumpFile {
public:
    TKvDumpFile() { TKvDumpFile::Initialize(); }
    // As the base, with the product name as program name.
    void Initialize() override;
};
