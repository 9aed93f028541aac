// The material library: named materials with modulus of elasticity and specific mass.
#pragma once

#include "tables/libraries/TLibraryDataModule.h"

// Holds the material library together with an editable copy of its current record. The setters
// change this copy only; the base class writes it to the record before the next move, provided the
// changed flag is set and the user has the edit right. After the move the copy is filled from the
// new current record.
class TMaterialDataModule : public TLibraryDataModule {
public:
    TMaterialDataModule() = default;
    ~TMaterialDataModule() override;

    platform::DataSet& MaterialClientDataSet() { return ClientDataSet; }
    QString GetMaterialTableFilename() const { return GetTableFilename(); }
    int GetMaterialCount() const { return GetCount(); }
    int MaterialCount() const { return GetCount(); }
    const QString& MaterialsFileName() const { return FFileName; }

    // Current-record buffer: name, E (kN/m2), specific mass (kg/m3).
    const QString& MaterialName() const { return FMaterialName; }
    double MaterialE() const { return FMaterialE; }
    // Reads the same field that SetMaterialSW writes.
    double MaterialSM() const { return FMaterialSW; }
    bool MaterialChanged() const { return FMaterialChanged; }
    // The setters do not raise the changed flag; without SetMaterialChanged(true) the next move
    // overwrites the new value with the record's.
    void SetMaterialName(const QString& v) { FMaterialName = v; }
    void SetMaterialE(double v) { FMaterialE = v; }
    void SetMaterialSW(double v) { FMaterialSW = v; }
    void SetMaterialChanged(bool v) { FMaterialChanged = v; }

protected:
    QString LibraryFileName() const override { return QStringLiteral("OswMtNL.xml"); }
    QString MissingFileQuestion() const override;
    QString UnreadableFileMessage() const override;
    std::vector<platform::FieldDef> FieldDefinitions() const override;
    int EditRight() const override;
    bool BufferChanged() const override { return FMaterialChanged; }
    // Called by the base class once the buffer has been posted, so the next move does not write it
    // again.
    void ClearBufferChanged() override { FMaterialChanged = false; }
    void BufferFromRecord() override;
    void BufferToRecord() override;

private:
    QString FMaterialName;
    double FMaterialE = 0.0;
    double FMaterialSW = 0.0;
    bool FMaterialChanged = false;
};

// Null until a module is assigned to it.
extern TMaterialDataModule* MaterialDataModule;
