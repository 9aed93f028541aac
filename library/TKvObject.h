// Base of the library's named, persistent objects: a name, an identifier, and reading and
// writing as lines of a text file.
#pragma once

#include <QString>

#include <istream>
#include <ostream>

class TKvObject {
public:
    TKvObject() = default;
    virtual ~TKvObject() = default;

    virtual void SetItemName(const QString& name);
    // Copies the source's name only.
    virtual void Assign(const TKvObject& source);
    // Base: one line, trimmed, as the name. Errors raise EKvInOutError.
    virtual void ReadProperties(std::istream& file, int version);
    // Base: the name as one line.
    virtual void WriteProperties(std::ostream& file, int version);
    virtual double RetrieveValueByName(const QString& name);
    virtual void AssignValueByName(const QString& name, double value);

    // ReadProperties; an input/output error shows "InputFile ReadError" and gives false.
    bool ReadFromFile(std::istream& file, int version);
    // WriteProperties; an input/output error shows "InputFile WriteError" and gives false.
    bool WriteToFile(std::ostream& file, int version);

    const QString& ItemName() const { return FItemName; }
    int Identifier() const { return FIdentifier; }
    void SetIdentifier(int id) { FIdentifier = id; }
    bool ItemNameReadWriteDisabled() const { return FItemNameReadWriteDisabled; }
    void SetItemNameReadWriteDisabled(bool value) { FItemNameReadWriteDisabled = value; }

protected:
    bool FItemNameReadWriteDisabled = false;
    QString FItemName;
    int FIdentifier = -1;
};
