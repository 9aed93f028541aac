// Shared file handling and current-record buffer of the library modules.
#include "tables/libraries/TLibraryDataModule.h"

#include "model/OswVar.h"
#include "platform/gui/MessageBoxes.h"
#include "tables/libraries/LibraryMessages.h"

#include <QFileInfo>

// Creates, opens and closes a library file and keeps the record buffer of the derived module in
// step with its data set. Derived classes supply the file name, fields, messages and edit right
// through virtual methods. The constructor hooks the scroll events: before a move a changed buffer
// goes into the record being left, and after it the buffer is filled from the new current record.
QString LibraryBaseFolder()
{
    QString folder = QString::fromStdString(gsBasisDirectory);
    folder.replace(u'\\', u'/');
    return folder;
}

TLibraryDataModule::TLibraryDataModule()
{
    ClientDataSet.beforeScroll = [this] { BeforeScroll(); };
    ClientDataSet.afterScroll = [this] { AfterScroll(); };
}

TLibraryDataModule::~TLibraryDataModule()
{
    // The data set outlives this body, and the hooks capture this; a scroll raised later would
    // call virtual methods whose overrides are already gone.
    ClientDataSet.beforeScroll = nullptr;
    ClientDataSet.afterScroll = nullptr;
}

QString TLibraryDataModule::GetTableFilename() const
{
    return LibraryBaseFolder() + u'/' + LibraryFileName();
}

bool TLibraryDataModule::LibExists()
{
    const QString path = GetTableFilename();
    if (QFileInfo::exists(path))
        return true;
    // QString::arg fills only numbered places such as %1, so the %s is replaced as text.
    const QString question = MissingFileQuestion().replace(QStringLiteral("%s"), LibraryBaseFolder());
    if (ostra::libraryAskYesNo(question) != platform::kIdYes)
        return false;
    return LibCreate(path) == 0;
}

int TLibraryDataModule::LibCreate(const QString& fileName)
{
    if (CreateXMLTable(ClientDataSet, fileName))
        return 0;
    ostra::libraryShowError(UnreadableFileMessage().arg(fileName, lastError_));
    return -1;
}

bool TLibraryDataModule::CreateXMLTable(platform::DataSet& dataSet, const QString& fileName)
{
    dataSet.close();
    // The old definitions go first, so the new file gets just the fields of this library.
    dataSet.clearFieldDefs();
    for (const platform::FieldDef& def : FieldDefinitions())
        dataSet.addFieldDef(def);
    dataSet.setFileName(fileName);
    dataSet.createDataSet();
    const bool ok = dataSet.saveToFile();
    if (!ok)
        lastError_ = dataSet.errorText();
    dataSet.setFileName(QString());  // nothing to write back when it is deactivated
    dataSet.close();
    dataSet.setFileName(fileName);
    return ok;
}

bool TLibraryDataModule::LibOpen()
{
    const QString path = GetTableFilename();
    FFileName = path;
    if (!QFileInfo::exists(path))
        return false;
    if (LibIsOpen()) {
        // Opening again with the same path keeps the loaded data; when the base folder has
        // changed, the old file is closed first, which writes its changes back.
        if (ClientDataSet.fileName() == path)
            return true;
        LibClose();
    }
    ClientDataSet.setFileName(path);
    if (!ClientDataSet.open()) {
        lastError_ = ClientDataSet.errorText();
        ostra::libraryShowError(UnreadableFileMessage().arg(path, lastError_));
        return false;
    }
    // Files without some of the fields get them, so the editors and lookups find them.
    for (const platform::FieldDef& def : FieldDefinitions())
        ClientDataSet.ensureField(def);
    ClientDataSet.addIndex(QString::fromLatin1(kNameIndex), QStringLiteral("Name"));
    ClientDataSet.setIndexName(QString::fromLatin1(kNameIndex));
    ClientDataSet.edit();
    AfterLibOpen();
    return true;
}

bool TLibraryDataModule::LibClose()
{
    if (!LibIsOpen())
        return true;
    const bool ok = ClientDataSet.close();
    // Runs even when the write failed, so the derived module always hears of the close.
    AfterLibClose();
    if (!ok) {
        lastError_ = ClientDataSet.errorText();
        ostra::libraryShowError(UnreadableFileMessage().arg(ClientDataSet.fileName(), lastError_));
    }
    return ok;
}

void TLibraryDataModule::BeforeScroll()
{
    if (!HasUserRight(gUserRights, TUserRight(EditRight())) || !BufferChanged() || ClientDataSet.isEmpty())
        return;
    // The buffer belongs to the record that is current before the move.
    const auto before = ClientDataSet.beforeScroll;
    // Unhooked during the write-back, so that a scroll raised by the edit or post cannot enter
    // this method again.
    ClientDataSet.beforeScroll = nullptr;
    ClientDataSet.edit();
    BufferToRecord();
    ClientDataSet.post();
    ClientDataSet.beforeScroll = before;
    ClearBufferChanged();
}
