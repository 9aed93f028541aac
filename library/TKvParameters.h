// Table of named parameter definitions (format, minimum, maximum and default as text) from which
// table columns and dialogs take value types, widths, bounds and the display text of values.
#pragma once

#include "library/KvError.h"
#include "library/base/KvStrings.h"

#include <QString>
#include <QVariant>

#include <vector>

class QTextStream;

class EParameterError : public EKvError {
    using EKvError::EKvError;
};
class EParameters : public EKvError {
    using EKvError::EKvError;
};

enum TParameterType { ptInt = 0, ptFixed = 1, ptExpo = 2, ptGeneral = 3, ptBoolean = 4, ptString = 5, ptSet = 6 };
// puExternal marks a parameter that an outside database does not hold.
enum TParameterUsageType { puNormal = 0, puExternal = 1 };

struct TParameterData {
    QString ID;
    QString Min;
    QString Max;
    QString Default;
    QString Format;
    bool DescriptionDefined = false;
    TSL ParName, ParUnit, ParHint;
    QString IDName, IDUnit, IDHint;
    TParameterUsageType UsageType = puNormal;
    void* InfoPointer = nullptr;
};

class TKvParameters {
public:
    TKvParameters();
    virtual ~TKvParameters() = default;

    virtual QString GetMinString(const QString& name) const;
    virtual QString GetMaxString(const QString& name) const;
    // The display name in a language slot; "N??name??" without a description.
    virtual QString GetFullName(const QString& name, int language) const;
    virtual void CheckParameterDefinition(int index) const;
    virtual void CheckParameterDefinitionFixed(int index) const;
    virtual void CheckParameterDefinitionSet(int index) const;
    virtual void Initialize();
    virtual int GetMinInt(const QString& name) const;
    virtual int GetMaxInt(const QString& name) const;
    virtual double GetMinFloat(const QString& name) const;
    virtual double GetMaxFloat(const QString& name) const;
    virtual int GetDefaultInt(const QString& name) const;
    virtual double GetDefaultFloat(const QString& name) const;
    virtual QString GetDefaultString(const QString& name) const;
    virtual bool GetDefaultBool(const QString& name) const;
    virtual int GetWidth(const QString& name) const;
    // Characters the formatted value takes: width, + precision + 1 (fixed), + precision + 3 (expo).
    virtual int GetTotalWidth(const QString& name) const;
    virtual int GetPrecision(const QString& name) const;
    virtual QString GetFormatString(const QString& name) const;
    // The value in the definition's format with the program's decimal separator.
    virtual QString FormattedString(const QString& name, double value) const;
    // The same with '.' as decimal separator.
    virtual QString FormattedStringDS(const QString& name, double value) const;
    virtual QString GetName(const QString& name, int language) const;
    virtual QString GetNameWithoutAmpersand(const QString& name, int language) const;
    virtual QString GetHint(const QString& name, int language) const;
    virtual void* GetInfoPointer(const QString& name) const;
    virtual TParameterUsageType GetUsageType(const QString& name) const;
    virtual void SetUsageType(const QString& name, TParameterUsageType usageType);
    // "name=" + the value as a settings line ('.' for reals, 1/0 for Booleans).
    virtual QString ParameterLine(const QString& name, const QVariant& value) const;
    virtual void WriteParameter(QTextStream& file, const QString& name, const QVariant& value) const;

    // Grows the capacity in steps of 10 until it holds needed; returns the capacity.
    int ResizeStorage(int needed);
    int FindParameter(const QString& name) const;
    // Parses "[width][.precision]letter" (blanks ignored); raises EParameterError on a bad character.
    static void ParseFormatString(const QString& format, TParameterType& type, int& width, int& precision);
    void StoreParameter(const QString& name, const QString& min, void* infoPointer, TParameterUsageType usageType,
                        const QString& format, const QString& defaultValue, const QString& max);
    void AddParameter(const QString& name, const QString& min, const QString& max, const QString& defaultValue,
                      const QString& format);
    TParameterType GetParameterType(const QString& name) const;

    int Count() const { return FCount; }
    int MaxCount() const { return FMaxCount; }
    const TParameterData& ParameterData(int index) const { return FParameterDataArray.at(size_t(index)); }
    TParameterData& ParameterData(int index) { return FParameterDataArray.at(size_t(index)); }
    bool AllowAmpersandInName() const { return FAllowAmpersandInName; }
    void SetAllowAmpersandInName(bool value) { FAllowAmpersandInName = value; }

protected:
    // Index of a known name; raises EParameterError for an empty or unknown one.
    int IndexOf(const QString& name) const;
    QString Format(const QString& name, double value, char decimalSeparator) const;

    int FCount = 0;
    int FMaxCount = 0;
    std::vector<TParameterData> FParameterDataArray;
    bool FAllowAmpersandInName = true;
};
