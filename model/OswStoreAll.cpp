// Project store: writes the whole model into the member files of a working folder and reads it back.
#include "model/OswStoreAll.h"

#include "model/OswModelError.h"
#include "model/TConstruction.h"

#include <filesystem>
#include <system_error>

// Moves a whole TConstruction between memory and fifteen member-file stores, which are bound to
// either one folder or one set of files in memory. Init does the binding and has to come first;
// without it PutData and GetData return -9. Both run the stores in a fixed order and stop at the
// first nonzero code. Reading starts with the version store, because its major number selects the
// section and member-load layouts. The two V100 stores are bound, read and cleaned up here, but
// Put does not write them.
const char* const TStoreAll::kMemberFileNames[15] = {
    TStoreVersion::kFileName,        TStoreSpecs::kFileName,          TStoreNode::kFileName,
    TStoreMember::kFileName,         TStoreSection::kFileName,        TStoreSectionV100::kFileName,
    TStoreSupport::kFileName,        TStorePrescDisp::kFileName,      TStoreLoadName::kFileName,
    TStoreLoadCombination::kFileName, TStoreNodeLoad::kFileName,      TStoreMemberLoad::kFileName,
    TStoreMemberLoadV100::kFileName, TStorePrintListItem::kFileName, TStoreMemberDrawDiagram::kFileName};

// One body serves both Init overloads: Where is std::string for a folder and TMemoryFiles for
// files in memory. A new store needs a line here, a name in kMemberFileNames for CleanUp, and a
// step in Put and Get.
template <class Where>
void TStoreAll::Bind(Where& where)
{
    mstVersion.InitIn(where, TStoreVersion::kFileName);
    mstSpecs.InitIn(where, TStoreSpecs::kFileName);
    mstNode.InitIn(where, TStoreNode::kFileName);
    mstMember.InitIn(where, TStoreMember::kFileName);
    mstSection.InitIn(where, TStoreSection::kFileName);
    mstSectionV100.InitIn(where, TStoreSectionV100::kFileName);
    mstSupport.InitIn(where, TStoreSupport::kFileName);
    mstPrescDisp.InitIn(where, TStorePrescDisp::kFileName);
    mstLoadName.InitIn(where, TStoreLoadName::kFileName);
    mstLoadCombination.InitIn(where, TStoreLoadCombination::kFileName);
    mstNodeLoad.InitIn(where, TStoreNodeLoad::kFileName);
    mstMemberLoad.InitIn(where, TStoreMemberLoad::kFileName);
    mstMemberLoadV100.InitIn(where, TStoreMemberLoadV100::kFileName);
    mstPrintListItem.InitIn(where, TStorePrintListItem::kFileName);
    mstMemberDrawDiagram.InitIn(where, TStoreMemberDrawDiagram::kFileName);
    mbInitialised = true;
}

void TStoreAll::Init(const std::string& path)
{
    // The folder is kept whole: a cut name could point at another folder.
    msPath = path;
    // Undoes an earlier Init with files in memory; CleanUp looks at this pointer to decide where
    // to delete.
    mFiles = nullptr;
    Bind(msPath);
}

void TStoreAll::Init(TMemoryFiles& files)
{
    msPath.clear();
    // Held as a plain pointer and not owned: the caller's files must outlive this binding.
    mFiles = &files;
    Bind(files);
}

// Turns a range error thrown by a store or the model into -1. Member files written before the
// throw stay in place.
int TStoreAll::PutData(TConstruction& c)
{
    try {
        return Put(c);
    } catch (const EModelRangeError&) {
        return -1;
    }
}

int TStoreAll::Put(TConstruction& c)
{
    if (!mbInitialised)
        return -9;
    // A project without its version file could not be read back: that failure counts too.
    int rc = mstVersion.PutData(c);

    // Stamps the current program and format versions into the model's own specs before mstSpecs
    // writes them. This changes c, and the stamp stays even when a store fails.
    TProbSpec p;
    c.CGetProbSpec(p);
    p.nCreatedWithProgamMajorVersion = mstVersion.ProgramVersionMajor();
    p.nCreatedWithProgamMinorVersion = mstVersion.ProgramVersionMinor();
    p.nFileMajorVersion = kOswFileVersionMajor;
    p.nFileMinorVersion = kOswFileVersionMinor;
    p.sCreatedWithProgram = kOswProgramName;
    c.CSetProbSpec(p);

    // From here rc carries the first failure to the end: if mstMember fails, mstSection and the
    // later stores are skipped and that code is returned.
    if (rc == 0) rc = mstSpecs.PutData(c);
    if (rc == 0) rc = mstNode.PutData(c);
    if (rc == 0) rc = mstMember.PutData(c);
    if (rc == 0) rc = mstSection.PutData(c);
    if (rc == 0) rc = mstSupport.PutData(c);
    if (rc == 0) rc = mstPrescDisp.PutData(c);
    if (rc == 0) rc = mstLoadName.PutData(c);
    if (rc == 0) rc = mstLoadCombination.PutData(c);
    if (rc == 0) rc = mstNodeLoad.PutData(c);
    if (rc == 0) rc = mstMemberLoad.PutData(c);
    if (rc == 0) rc = mstPrintListItem.PutData(c);
    if (rc == 0) rc = mstMemberDrawDiagram.PutData(c);
    return rc;
}

int TStoreAll::GetData(TConstruction& c)
{
    int rc;
    try {
        rc = Get(c);
    } catch (const EModelRangeError&) {
        // Not reached with checked files; a refused store still leaves an empty project.
        c.CFrameInit();
        c.CSetProjectIsOpen(true);
        rc = -1;
    }
    return rc;
}

int TStoreAll::Get(TConstruction& c)
{
    if (!mbInitialised)
        return -9;
    // Up to the version check a failure returns without CFrameInit, so the model is not emptied
    // for a file that is refused here.
    int rc = mstVersion.GetData(c);
    if (rc != 0)
        return rc;
    nCrtFileVersionMajor = mstVersion.FileVersionMajor();
    nCrtFileVersionMinor = mstVersion.FileVersionMinor();
    nCrtProgramVersionMajor = mstVersion.ProgramVersionMajor();
    nCrtProgramVersionMinor = mstVersion.ProgramVersionMinor();
    // Compares the major number alone: with a supported major of 6, a 7.0 file gives -11. The four
    // version numbers are already updated by then, the program name is not.
    if (nCrtFileVersionMajor > kOswFileVersionMajor)
        return -11;
    sCrtProgram = mstVersion.ProgramName();
    c.CFrameInit();

    rc = mstSpecs.GetData(c);
    if (rc == 0) {
        // Runs after mstSpecs so that the versions and program name from the version file win over
        // what the specs store put there.
        TProbSpec p;
        c.CGetProbSpec(p);
        p.nCreatedWithProgamMajorVersion = nCrtProgramVersionMajor;
        p.nCreatedWithProgamMinorVersion = nCrtProgramVersionMinor;
        p.nFileMajorVersion = nCrtFileVersionMajor;
        p.nFileMinorVersion = nCrtFileVersionMinor;
        p.sCreatedWithProgram = sCrtProgram;
        c.CSetProbSpec(p);
    }

    if (rc == 0) rc = mstNode.GetData(c);
    if (rc == 0) rc = mstMember.GetData(c);
    if (rc == 0) {
        // The two layout switches differ: a major 2 file takes the V100 sections here but the
        // current member loads further down, while a major 1 file takes V100 for both.
        if (nCrtFileVersionMajor == 1 || nCrtFileVersionMajor == 2)
            rc = mstSectionV100.GetData(c);
        else
            rc = mstSection.GetData(c);
    }
    if (rc == 0) rc = mstSupport.GetData(c);
    if (rc == 0) rc = mstPrescDisp.GetData(c);
    if (rc == 0) rc = mstLoadName.GetData(c);
    if (rc == 0) rc = mstLoadCombination.GetData(c);
    if (rc == 0) rc = mstNodeLoad.GetData(c);
    if (rc == 0) {
        if (nCrtFileVersionMajor == 1)
            rc = mstMemberLoadV100.GetData(c);
        else
            rc = mstMemberLoad.GetData(c);
    }
    if (rc == 0) rc = mstPrintListItem.GetData(c);
    if (rc == 0) rc = mstMemberDrawDiagram.GetData(c);

    // A read that breaks off halfway is thrown away whole, so the project ends up open but empty
    // instead of partly filled.
    if (rc != 0)
        c.CFrameInit();
    c.CSetProjectIsOpen(true);
    return rc;
}

// Deletes from the place bound last, so it needs an Init first: with an empty msPath the names
// would resolve against the current directory.
void TStoreAll::CleanUp()
{
    for (const char* name : kMemberFileNames) {
        if (mFiles) {
            mFiles->erase(name);
            continue;
        }
        // With an error_code, remove does not throw on a file that cannot be deleted, and a
        // missing file is no error, so the loop still reaches the other names.
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(msPath) / name, ec);
    }
}
