// Named objects: name, identifier and their text-file lines.
#include "library/TKvObject.h"

#include "library/KvMessages.h"
#include "library/KvTextLines.h"
#include "library/base/KvStrings.h"

void TKvObject::SetItemName(const QString& name)
{
    FItemName = name;
}

void TKvObject::Assign(const TKvObject& source)
{
    // Goes through the virtual SetItemName, so a subclass that overrides it also sees names that
    // are copied.
    SetItemName(source.FItemName);
}

void TKvObject::ReadProperties(std::istream& file, int)
{
    // With the flag set no line is consumed. WriteProperties tests the same flag, and it must have
    // the same value for both or the following lines shift by one.
    if (!FItemNameReadWriteDisabled)
        SetItemName(KvReadLine(file).trimmed());
}

void TKvObject::WriteProperties(std::ostream& file, int)
{
    if (!FItemNameReadWriteDisabled)
        KvWriteLine(file, FItemName);
}

double TKvObject::RetrieveValueByName(const QString&)
{
    return 0.0;
}

void TKvObject::AssignValueByName(const QString&, double) {}

bool TKvObject::ReadFromFile(std::istream& file, int version)
{
    try {
        // Subclasses extend the virtual ReadProperties. Only EKvInOutError becomes false here;
        // other exceptions, such as a conversion error, pass to the caller.
        ReadProperties(file, version);
        return true;
    } catch (const EKvInOutError&) {
        KvShowErrorMessage(QString::fromStdString(SLText(tslInputFileReadError, 1)));
        return false;
    }
}

bool TKvObject::WriteToFile(std::ostream& file, int version)
{
    try {
        // Lines written before the error stay in the stream, as nothing is rolled back.
        WriteProperties(file, version);
        return true;
    } catch (const EKvInOutError&) {
        KvShowErrorMessage(QString::fromStdString(SLText(tslInputFileWriteError, 1)));
        return false;
    }
}
