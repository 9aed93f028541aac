// The profile library: standard cross-sections stored under 12-character keys, looked up for the
// model and lent to the project sections for the length of one computation (a numbering pass).
#pragma once

#include "model/OswProfileLibrary.h"
#include "tables/libraries/ProfileKey.h"
#include "tables/libraries/TLibraryDataModule.h"

class TProfileDataModule : public TLibraryDataModule, public TOswProfileLibrary {
public:
    TProfileDataModule();
    ~TProfileDataModule() override;

    platform::DataSet& ProfileClientDataSet() { return ClientDataSet; }
    int Count() const { return GetCount(); }

    static QString EnCode(const QString& name) { return ostra::profileEnCode(name); }
    static QString DeCode(const QString& key) { return ostra::profileDeCode(key); }

    // Looks the name up by its key; moves the current record when found. Throws
    // EProfileLibError when the library is not open.
    bool GetProfile(const std::string& name, TProfile& profile) override;
    bool GetProfile(const QString& name, TProfile& profile);
    // The project section for the name within the current pass (appending the library profile
    // when needed); 0 when the name is blank or not in the library, or the section table is full.
    int AddProfile(TConstruction& construction, const std::string& name);
    bool GenerateProfileNrs(TConstruction& construction, bool assign) override;
    void RestoreMPr(TConstruction& construction) override;

    // The section count remembered by the last numbering pass (0 before the first).
    int mnOldNumSections = 0;

    // Current-record buffer.
    const QString& ProfileName() const { return FProfileName; }
    const QString& ProfileDescription() const { return FProfileDescription; }
    double ProfileA() const { return FProfileA; }
    double ProfileI() const { return FProfileI; }
    double ProfileW() const { return FProfileW; }
    bool Changed() const { return FChanged; }
    void SetProfileName(const QString& v) { FProfileName = v; }
    void SetProfileDescription(const QString& v) { FProfileDescription = v; }
    void SetProfileA(double v) { FProfileA = v; }
    void SetProfileI(double v) { FProfileI = v; }
    void SetProfileW(double v) { FProfileW = v; }
    void SetChanged(bool v) { FChanged = v; }
    const QString& ProfilesFileName() const { return FFileName; }

protected:
    QString LibraryFileName() const override;
    QString MissingFileQuestion() const override;
    QString UnreadableFileMessage() const override;
    std::vector<platform::FieldDef> FieldDefinitions() const override;
    int EditRight() const override;
    bool BufferChanged() const override { return FChanged; }
    void ClearBufferChanged() override { FChanged = false; }
    void BufferFromRecord() override;
    void BufferToRecord() override;
    void AfterLibOpen() override;
    void AfterLibClose() override;

private:
    enum class AddResult { Added, NotFound, Full };
    int AddProfileFor(TConstruction& construction, const QString& name, AddResult& result);

    QString FProfileName;
    QString FProfileDescription;
    double FProfileA = 0.0;
    double FProfileI = 0.0;
    double FProfileW = 0.0;
    bool FChanged = false;
};

// The program's profile module; created at start-up by the program.
extern TProfileDataModule* ProfileDataModule;
