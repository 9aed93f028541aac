// Project store: writes the whole model into the member files of a working folder and reads it
// back, choosing the layouts by the file's format version.
#pragma once

#include "model/OswMemberFiles.h"

#include <string>

class TConstruction;

class TStoreAll
{
public:
    // Binds every member file to working folder + "/" + its name.
    void Init(const std::string& path);
    // Binds every member file to the entry of its name in files: nothing goes through a folder.
    void Init(TMemoryFiles& files);
    bool IsInitialised() const { return mbInitialised; }
    // Writes the member files; 0 or the first failure's code (-9, -1).
    int PutData(TConstruction& c);
    // Reads the member files into c, which should be a fresh model: the caller keeps it only on 0.
    // -11 for a file format newer than major version 6 (c untouched), -9, -10 or -1 otherwise.
    int GetData(TConstruction& c);
    // Deletes the fifteen member files from the working folder (or from the files in memory); other files stay.
    void CleanUp();

    int FileVersionMajor() const { return nCrtFileVersionMajor; }
    int FileVersionMinor() const { return nCrtFileVersionMinor; }
    int ProgramVersionMajor() const { return nCrtProgramVersionMajor; }
    int ProgramVersionMinor() const { return nCrtProgramVersionMinor; }
    const std::string& ProgramName() const { return sCrtProgram; }

    // Names of the fifteen member files.
    static const char* const kMemberFileNames[15];

private:
    template <class Where>
    void Bind(Where& where);
    int Put(TConstruction& c);
    int Get(TConstruction& c);

    bool mbInitialised = false;
    TStoreNode mstNode;
    TStoreMember mstMember;
    TStoreSupport mstSupport;
    TStoreSection mstSection;
    TStoreSectionV100 mstSectionV100;
    TStorePrescDisp mstPrescDisp;
    TStoreLoadName mstLoadName;
    TStoreLoadCombination mstLoadCombination;
    TStoreNodeLoad mstNodeLoad;
    TStoreMemberLoadV100 mstMemberLoadV100;
    TStoreMemberLoad mstMemberLoad;
    TStorePrintListItem mstPrintListItem;
    TStoreMemberDrawDiagram mstMemberDrawDiagram;
    TStoreVersion mstVersion;
    TStoreSpecs mstSpecs;
    std::string msPath;
    TMemoryFiles* mFiles = nullptr;
    int nCrtFileVersionMajor = 0;
    int nCrtFileVersionMinor = 0;
    int nCrtProgramVersionMajor = 0;
    int nCrtProgramVersionMinor = 0;
    std::string sCrtProgram;
};
