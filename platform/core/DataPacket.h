// XML data packets of the library data sets: field definitions plus rows, read tolerantly from
// the bytes such files hold in practice and written in the plain Windows-1252 form.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace platform {

enum class FieldType { String, Integer, Float, Boolean, AutoInc };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // characters of a string field; 0 is unlimited
};

// A whole table: one QVariant per field and row; a null QVariant is an empty value.
// Values hold QString, qint64 (integers, auto-increment), double or bool.
struct DataPacket {
    std::vector<FieldDef> fields;
    std::vector<std::vector<QVariant>> rows;
    qint64 autoIncValue = 1;  // the next auto-increment value
};

struct DataPacketResult {
    bool ok = false;
    QString error;  // English text for the log and the message box when !ok
};

// Parses packet bytes. Accepts element and attribute names in any case, missing attributes
// (empty values), numbers with exponents, TRUE/FALSE booleans, a change log (inserted and
// modified rows kept, deleted rows and superseded originals dropped), UTF-8 or Windows-1252
// text (the latter when no encoding is declared and the bytes are not UTF-8).
DataPacketResult readDataPacket(const QByteArray& bytes, DataPacket& packet);

// The plain form: Windows-1252 text (declared) with character references for what 1252
// cannot hold.
QByteArray writeDataPacket(const DataPacket& packet);

// Reads a file; a missing or unreadable file is an error with the path in the message.
DataPacketResult loadDataPacket(const QString& path, DataPacket& packet);
// Writes through a temporary file in the same folder, then renames it over the old one.
DataPacketResult saveDataPacket(const QString& path, const DataPacket& packet);

// Conversions at the file boundary.
QString decodeWindows1252(const QByteArray& bytes);
QByteArray encodeWindows1252(const QString& text, bool* lossless = nullptr);

}  // namespace platform
