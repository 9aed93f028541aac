// The standard-loading library: named member loads with their type, value and whether the
// value is per unit of field width.
#pragma once

#include "tables/libraries/TLibraryDataModule.h"

class TStandardLoadingDataModule : public TLibraryDataModule {
public:
    TStandardLoadingDataModule() = default;
    ~TStandardLoadingDataModule() override;

    platform::DataSet& StandardLoadingClientDataSet() { return ClientDataSet; }
    int Count() const { return GetCount(); }
    const QString& StandardLoadingsFileName() const { return FFileName; }

    // The name of a member-load type 1..11 ("Tz" ... "qyG/xG"); "Onbekend" for any other.
    static QString LoadTypeText(int loadType);

    // Current-record buffer; the value is in the internal unit of its quantity.
    const QString& LoadName() const { return FLoadName; }
    int LoadType() const { return FLoadType; }
    bool UsesFieldWidth() const { return FUsesFieldWidth; }
    double LoadValue() const { return FValue; }
    bool Changed() const { return FChanged; }
    void SetLoadName(const QString& v) { FLoadName = v; }
    void SetLoadType(int v) { FLoadType = v; }
    void SetUsesFieldWidth(bool v) { FUsesFieldWidth = v; }
    void SetValue(double v) { FValue = v; }
    void SetChanged(bool v) { FChanged = v; }

protected:
    QString LibraryFileName() const override { return QStringLiteral("OswLdNL.xml"); }
    QString MissingFileQuestion() const override;
    QString UnreadableFileMessage() const override;
    std::vector<platform::FieldDef> FieldDefinitions() const override;
    int EditRight() const override;
    bool BufferChanged() const override { return FChanged; }
    void ClearBufferChanged() override { FChanged = false; }
    void BufferFromRecord() override;
    void BufferToRecord() override;

private:
    QString FLoadName;
    int FLoadType = 0;
    bool FUsesFieldWidth = false;
    double FValue = 0.0;
    bool FChanged = false;
};

extern TStandardLoadingDataModule* StandardLoadingDataModule;
