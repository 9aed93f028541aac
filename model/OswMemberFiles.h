// Member files of a project: one fixed-record file per kind of model data, read into and written
// from a TConstruction through its accessors. Every reader checks what it reads before use.
#pragma once

#include "model/OswRecordIO.h"
#include "model/VekStorage.h"

#include <cstdint>
#include <string>

class TConstruction;

// Program name written into "Version.BIN".
inline constexpr const char* kOswProgramName = "OSTRA2D";
// File format version written: 6.10.
inline constexpr int kOswFileVersionMajor = 6;
inline constexpr int kOswFileVersionMinor = 10;

// Common part of the member-file classes: the record buffer and the read/write frame.
// GetData/PutData answer 0, -9 (not initialised), -10 (file to read missing) or -1 (I/O failure,
// short record, or a value that fails its check).
class TStoreMemberFile : public TStorage
{
public:
    explicit TStoreMemberFile(int recordSize) : mRec(recordSize) {}
    void InitIn(const std::string& folder, const std::string& fileName);
    void InitIn(TMemoryFiles& files, const std::string& fileName) { Init(files, fileName, mRec.Size()); }

protected:
    osw_files::TRecordBuffer mRec;
};

// "V100Node.BIN": one record per node (20 bytes).
class TStoreNode final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Node.BIN";
    static constexpr int kRecordSize = 20;
    TStoreNode() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V100Mmbr.BIN": one record per member (104 bytes).
class TStoreMember final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Mmbr.BIN";
    static constexpr int kRecordSize = 104;
    TStoreMember() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V610Sctn.BIN": one record per project profile (210 bytes).
class TStoreSection final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V610Sctn.BIN";
    static constexpr int kRecordSize = 210;
    TStoreSection() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V100Sctn.BIN": project profiles of file versions 1 and 2, read only (120 bytes).
class TStoreSectionV100 final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Sctn.BIN";
    static constexpr int kRecordSize = 120;
    TStoreSectionV100() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
};

// "V100Sprt.BIN": one record per support (12 bytes).
class TStoreSupport final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Sprt.BIN";
    static constexpr int kRecordSize = 12;
    TStoreSupport() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V100Prds.BIN": one record per prescribed displacement (20 bytes).
class TStorePrescDisp final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Prds.BIN";
    static constexpr int kRecordSize = 20;
    TStorePrescDisp() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V100Ndld.BIN": one record per node load (24 bytes).
class TStoreNodeLoad final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Ndld.BIN";
    static constexpr int kRecordSize = 24;
    TStoreNodeLoad() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V220Mbld.BIN": one record per member load (146 bytes).
class TStoreMemberLoad final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V220Mbld.BIN";
    static constexpr int kRecordSize = 146;
    TStoreMemberLoad() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V100Mbld.BIN": member loads of file version 1, read only (48 bytes).
class TStoreMemberLoadV100 final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Mbld.BIN";
    static constexpr int kRecordSize = 48;
    TStoreMemberLoadV100() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
};

// "Version.BIN": program name and the file and program versions (40 bytes).
class TStoreVersion final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "Version.BIN";
    static constexpr int kRecordSize = 40;
    TStoreVersion() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
    int FileVersionMajor() const { return mFileMajor; }
    int FileVersionMinor() const { return mFileMinor; }
    int ProgramVersionMajor() const { return mProgramMajor; }
    int ProgramVersionMinor() const { return mProgramMinor; }
    const std::string& ProgramName() const { return mProgram; }

private:
    void Fields(osw_files::TFieldIO& io);
    std::string mProgram;
    int32_t mFileMajor = 0, mFileMinor = 0, mProgramMajor = 0, mProgramMinor = 0;
};

// "V100Spec.BIN": the project header (2616 bytes).
class TStoreSpecs final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Spec.BIN";
    static constexpr int kRecordSize = 2616;
    TStoreSpecs() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V100Ldnm.BIN": names of the load cases, then of the combinations (92 bytes each).
class TStoreLoadName final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Ldnm.BIN";
    static constexpr int kRecordSize = 92;
    TStoreLoadName() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V100Ldcm.BIN": combination factors, combination by combination (16 bytes each).
class TStoreLoadCombination final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100Ldcm.BIN";
    static constexpr int kRecordSize = 16;
    TStoreLoadCombination() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};

// "V100PLst.BIN": the print list (28 bytes per item). Reading never fails: an unreadable or
// missing list becomes the default print list.
class TStorePrintListItem final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100PLst.BIN";
    static constexpr int kRecordSize = 28;
    TStorePrintListItem() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);

private:
    int ReadItems(TConstruction& c);
};

// "V100MDrw.BIN": per member whether its diagrams are drawn (5 bytes). A missing file sets every
// member's flag.
class TStoreMemberDrawDiagram final : public TStoreMemberFile
{
public:
    static constexpr const char* kFileName = "V100MDrw.BIN";
    static constexpr int kRecordSize = 5;
    TStoreMemberDrawDiagram() : TStoreMemberFile(kRecordSize) {}
    int GetData(TConstruction& c);
    int PutData(TConstruction& c);
};
