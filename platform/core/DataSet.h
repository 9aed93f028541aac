// In-memory data set of the libraries: typed fields, records, one selectable name index, a
// current record with edit buffer and scroll events, loaded from and written back to a data packet.
#pragma once

#include "platform/core/DataPacket.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace platform {

class DataSet {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Event = std::function<void()>;

    // Fired before the current record moves (also before append, delete and every search) and
    // after it moved (also after an append and a search that found its record).
    Event beforeScroll;
    Event afterScroll;

    // Definitions for createDataSet; open() takes the file's definitions instead.
    void clearFieldDefs();
    void addFieldDef(const FieldDef& def);
    const std::vector<FieldDef>& fieldDefs() const { return fields_; }
    int fieldIndex(QStringView name) const;  // case-insensitive; -1 when missing
    // Adds a field missing from an open data set (empty in every record); true when added.
    bool ensureField(const FieldDef& def);

    void setFileName(const QString& path) { fileName_ = path; }
    const QString& fileName() const { return fileName_; }

    // Activates an empty data set with the field definitions.
    void createDataSet();
    // Loads the file; false with errorText() when it is missing, unreadable or damaged.
    bool open();
    // Posts a pending edit and deactivates; writes the file first when the data changed since
    // it was loaded or saved, or the file no longer exists. False when that write failed.
    bool close();
    // Writes the whole table; the file name when path is empty.
    bool saveToFile(const QString& path = {});

    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool changed() const { return changed_; }
    const QString& errorText() const { return error_; }

    // Indexes are ascending, case-sensitive and not unique on one text field.
    void addIndex(const QString& name, const QString& field);
    void setIndexName(const QString& name);  // empty: record order; moves to the first record
    const QString& indexName() const { return indexName_; }

    int recordCount() const { return int(order_.size()); }
    bool isEmpty() const { return order_.empty(); }
    int recNo() const { return cur_ + 1; }  // 1-based position in index order, 0 when empty
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }

    void first();
    void last();
    void next();
    void prior();
    void moveTo(int recNo);  // 1-based position in index order
    // Exact search on the current index (trailing blanks ignored); moves only when found.
    bool findKey(const QString& key);

    void append();
    void edit();  // on an empty data set: append
    bool post();
    void cancel();
    void deleteRecord();

    // Empty (null) when the field is missing or no record is current.
    QVariant value(QStringView field) const;
    // The field of the record at a 1-based position in index order, without moving (the edit
    // buffer for the current record while it is edited); empty when out of range.
    QVariant valueAt(int recNo, QStringView field) const;
    QString asString(QStringView field) const;
    double asFloat(QStringView field) const;
    qint64 asInteger(QStringView field) const;
    bool asBoolean(QStringView field) const;
    // Only in Edit or Insert; texts are cut to the field size and lose their trailing blanks.
    bool setValue(QStringView field, const QVariant& v);

    // Text as the store keeps it: cut to size (0: no limit), without trailing blanks.
    static QString storeText(const QString& text, int size);

private:
    struct Record {
        std::vector<QVariant> values;
        quint64 seq = 0;
    };
    struct Index {
        QString name;
        int field = -1;
    };

    void checkBrowseMode();
    void rebuildOrder();
    int positionOf(quint64 seq) const;
    int indexField() const;
    QString keyOf(const Record& r, int field) const;
    QVariant coerce(const FieldDef& def, const QVariant& v) const;
    void fire(const Event& e) { if (e) e(); }
    void loadPacket(DataPacket&& packet);

    std::vector<FieldDef> fields_;
    std::vector<Record> recs_;
    std::vector<int> order_;  // indexes into recs_ in the current order
    std::vector<Index> indexes_;
    QString indexName_;
    QString fileName_;
    QString error_;
    State state_ = State::Inactive;
    std::vector<QVariant> buf_;
    bool modified_ = false;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool changed_ = false;
    quint64 nextSeq_ = 1;
    qint64 nextAutoInc_ = 1;
};

}  // namespace platform
