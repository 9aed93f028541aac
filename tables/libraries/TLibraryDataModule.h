// What the profile, material and standard-loading modules share: the library file in the base
// folder, its data set with the "NameIndex" index, and the current-record buffer kept by the
// scroll events (written back before every move when the user may edit the library).
#pragma once

#include "platform/core/DataSet.h"

#include <QString>

#include <vector>

class TLibraryDataModule {
public:
    TLibraryDataModule();
    virtual ~TLibraryDataModule();
    TLibraryDataModule(const TLibraryDataModule&) = delete;
    TLibraryDataModule& operator=(const TLibraryDataModule&) = delete;

    // Base folder, one separator, the file name.
    QString GetTableFilename() const;
    // True when the file exists; otherwise asks whether to create it (Yes: create, then true
    // when that succeeded). Never opens the library.
    bool LibExists();
    // Writes a new empty library file; 0 on success, -1 (after an error box) when it failed.
    int LibCreate(const QString& fileName);
    // Defines the fields on the data set and saves it empty to the file; false when the write failed.
    bool CreateXMLTable(platform::DataSet& dataSet, const QString& fileName);
    // Loads the file and selects "NameIndex"; false when the file is missing, and false after
    // an error box when it cannot be read.
    bool LibOpen();
    bool LibIsOpen() const { return ClientDataSet.active(); }
    // Writes changes back (or the file when it is missing) and closes; false after an error
    // box when that write failed.
    bool LibClose();
    int GetCount() const { return ClientDataSet.recordCount(); }
    // The reason of the last failed LibCreate, LibOpen or LibClose.
    const QString& LastError() const { return lastError_; }

    void DataModuleCreate() {}
    void DataModuleDestroy() { LibClose(); }

    // The library table; moves, appends and searches keep the buffer of the derived module.
    platform::DataSet ClientDataSet;

    static constexpr const char* kNameIndex = "NameIndex";

protected:
    virtual QString LibraryFileName() const = 0;         // "OswPrNL.xml" ...
    virtual QString MissingFileQuestion() const = 0;     // format text with %s for the folder
    virtual QString UnreadableFileMessage() const = 0;   // format text with %1 path, %2 reason
    virtual std::vector<platform::FieldDef> FieldDefinitions() const = 0;
    virtual int EditRight() const = 0;                   // bit number in gUserRights
    virtual bool BufferChanged() const = 0;
    virtual void ClearBufferChanged() = 0;
    virtual void BufferFromRecord() = 0;                 // after-scroll copy
    virtual void BufferToRecord() = 0;                   // before-scroll write-back of the fields
    virtual void AfterLibOpen() {}
    virtual void AfterLibClose() {}

    void BeforeScroll();

    QString FFileName;  // full path used by the last LibOpen
    void AfterScroll() { BufferFromRecord(); }

private:
    QString lastError_;
};

// Windows-style library folder: backslashes read as separators.
QString LibraryBaseFolder();
