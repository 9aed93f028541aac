// In-memory data set of the libraries: records, name index, current record and edit buffer.
#include "platform/core/DataSet.h"

#include <QFileInfo>

#include <algorithm>

namespace platform {

// Cuts first and trims afterwards, so blanks exposed by the cut go too: "AB  CD" with size 4
// becomes "AB  " and then "AB". Only the space character is stripped. coerce() and findKey() both
// come through here, so search keys are trimmed like stored texts.
QString DataSet::storeText(const QString& text, int size)
{
    QString s = size > 0 ? text.left(size) : text;
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    s.truncate(n);
    return s;
}

// Does nothing while the set is open, because records hold their values by field position.
void DataSet::clearFieldDefs()
{
    if (!active())
        fields_.clear();
}

// A name already defined, ignoring case, is silently skipped, so the first definition wins.
void DataSet::addFieldDef(const FieldDef& def)
{
    if (!active() && fieldIndex(def.name) < 0)
        fields_.push_back(def);
}

int DataSet::fieldIndex(QStringView name) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool DataSet::ensureField(const FieldDef& def)
{
    if (fieldIndex(def.name) >= 0)
        return false;
    fields_.push_back(def);
    // Each record must stay as wide as fields_: value() and valueAt() index by field position
    // without checking the record's length. Adding at the end keeps the positions held by indexes_
    // valid.
    for (Record& r : recs_)
        r.values.emplace_back();
    // post() replaces a record's values with the whole buffer, so the buffer has to grow in step.
    if (state_ == State::Edit || state_ == State::Insert)
        buf_.emplace_back();
    return true;
}

void DataSet::createDataSet()
{
    recs_.clear();
    order_.clear();
    indexes_.clear();
    indexName_.clear();
    state_ = State::Browse;
    // An untouched new set counts as unchanged, so close() writes it only if its file does not
    // exist yet.
    changed_ = false;
    nextAutoInc_ = 1;
    cur_ = -1;
    bof_ = eof_ = true;
    error_.clear();
}

void DataSet::loadPacket(DataPacket&& packet)
{
    fields_ = std::move(packet.fields);
    recs_.clear();
    for (auto& row : packet.rows) {
        Record r;
        r.values.resize(fields_.size());
        // A row shorter than the field list leaves null values at its end; surplus values in a
        // longer row are dropped.
        for (size_t f = 0; f < fields_.size() && f < row.size(); ++f)
            r.values[f] = coerce(fields_[f], row[f]);
        // The counter is not reset by a new load, so sequence numbers are not reused within this
        // object.
        r.seq = nextSeq_++;
        recs_.push_back(std::move(r));
    }
    nextAutoInc_ = packet.autoIncValue;
}

bool DataSet::open()
{
    if (active())
        return true;
    error_.clear();
    if (fileName_.isEmpty()) {
        error_ = QStringLiteral("No file name for the data set");
        return false;
    }
    DataPacket packet;
    const DataPacketResult res = loadDataPacket(fileName_, packet);
    if (!res.ok) {
        error_ = res.error;
        return false;
    }
    // Index entries hold field positions, which the loaded definitions may change, so indexes must
    // be added again after each open.
    indexes_.clear();
    indexName_.clear();
    loadPacket(std::move(packet));
    state_ = State::Browse;
    changed_ = false;
    rebuildOrder();
    cur_ = order_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = order_.empty();
    fire(afterScroll);
    return true;
}

bool DataSet::close()
{
    if (!active())
        return true;
    // Must come before the test of changed_, since posting a pending edit can set it.
    checkBrowseMode();
    bool ok = true;
    if (!fileName_.isEmpty() && (changed_ || !QFileInfo::exists(fileName_)))
        ok = saveToFile();
    state_ = State::Inactive;
    recs_.clear();
    order_.clear();
    buf_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    return ok;
}

bool DataSet::saveToFile(const QString& path)
{
    const QString target = path.isEmpty() ? fileName_ : path;
    if (!active() || target.isEmpty()) {
        error_ = QStringLiteral("The data set is not open");
        return false;
    }
    DataPacket packet;
    packet.fields = fields_;
    packet.autoIncValue = nextAutoInc_;
    packet.rows.reserve(recs_.size());
    // Rows are written in the order of recs_, not of order_, so the selected index does not affect
    // the file.
    for (const Record& r : recs_)
        packet.rows.push_back(r.values);
    const DataPacketResult res = saveDataPacket(target, packet);
    if (!res.ok) {
        error_ = res.error;
        return false;
    }
    // Saving a copy under another path keeps changed_ set, so close() still writes the set's own
    // file.
    if (target == fileName_)
        changed_ = false;
    return true;
}

// Adding a name again redirects the existing entry. An unknown field is stored as -1, which
// rebuildOrder() treats as plain record order.
void DataSet::addIndex(const QString& name, const QString& field)
{
    const int f = fieldIndex(field);
    for (Index& ix : indexes_)
        if (ix.name.compare(name, Qt::CaseInsensitive) == 0) {
            ix.field = f;
            return;
        }
    indexes_.push_back({name, f});
}

void DataSet::setIndexName(const QString& name)
{
    // A pending edit has to end first, while cur_ still points at the edited record.
    checkBrowseMode();
    indexName_ = name;
    if (active()) {
        rebuildOrder();
        first();
    }
}

int DataSet::indexField() const
{
    for (const Index& ix : indexes_)
        if (ix.name.compare(indexName_, Qt::CaseInsensitive) == 0)
            return ix.field;
    return -1;
}

// Keys are compared as text, so the number 10 sorts before 9. Null values give an empty key and
// sort first.
QString DataSet::keyOf(const Record& r, int field) const
{
    return field >= 0 && size_t(field) < r.values.size() ? r.values[size_t(field)].toString() : QString();
}

// order_ holds positions in recs_, so it must be rebuilt whenever records are added or removed or
// a key may have changed.
void DataSet::rebuildOrder()
{
    order_.resize(recs_.size());
    for (size_t i = 0; i < recs_.size(); ++i)
        order_[i] = int(i);
    const int f = indexField();
    // Sorting stably from record order keeps equal keys in that order: keys "B", "A", "B" give 1,
    // 0, 2.
    if (f >= 0)
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            return keyOf(recs_[size_t(a)], f).compare(keyOf(recs_[size_t(b)], f), Qt::CaseSensitive) < 0;
        });
}

// A record's seq stays the same when sorting moves it, which lets post() find it again.
int DataSet::positionOf(quint64 seq) const
{
    for (size_t p = 0; p < order_.size(); ++p)
        if (recs_[size_t(order_[p])].seq == seq)
            return int(p);
    return -1;
}

// An insert without any setValue() is dropped here, so append() followed by next() adds no record.
void DataSet::checkBrowseMode()
{
    if (state_ == State::Edit || state_ == State::Insert) {
        if (modified_)
            post();
        else
            cancel();
    }
}

void DataSet::first()
{
    if (!active())
        return;
    checkBrowseMode();
    fire(beforeScroll);
    cur_ = order_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = order_.empty();
    fire(afterScroll);
}

void DataSet::last()
{
    if (!active())
        return;
    checkBrowseMode();
    fire(beforeScroll);
    cur_ = int(order_.size()) - 1;
    eof_ = true;
    bof_ = order_.empty();
    fire(afterScroll);
}

void DataSet::next()
{
    if (!active())
        return;
    checkBrowseMode();
    if (eof_)
        return;
    fire(beforeScroll);
    if (cur_ + 1 < int(order_.size())) {
        ++cur_;
        bof_ = false;
    } else {
        // Passing the end leaves cur_ on the last record and only raises the flag. With two
        // records, first() gives position 0, next() gives 1, and another next() stays at 1 with
        // eof_ set.
        eof_ = true;
    }
    fire(afterScroll);
}

void DataSet::prior()
{
    if (!active())
        return;
    checkBrowseMode();
    if (bof_)
        return;
    fire(beforeScroll);
    if (cur_ > 0) {
        --cur_;
        eof_ = false;
    } else {
        bof_ = true;
    }
    fire(afterScroll);
}

void DataSet::moveTo(int recNo)
{
    if (!active() || recNo < 1 || recNo > int(order_.size()))
        return;
    checkBrowseMode();
    fire(beforeScroll);
    cur_ = recNo - 1;
    bof_ = eof_ = false;
    fire(afterScroll);
}

bool DataSet::findKey(const QString& key)
{
    if (!active())
        return false;
    checkBrowseMode();
    fire(beforeScroll);
    const int f = indexField();
    if (f < 0)
        return false;
    const QString k = storeText(key, 0);
    // The comparison must match the one in rebuildOrder(), or the binary search fails. Among equal
    // keys it finds the earliest in record order.
    const auto it = std::lower_bound(order_.begin(), order_.end(), k, [&](int a, const QString& v) {
        return keyOf(recs_[size_t(a)], f).compare(v, Qt::CaseSensitive) < 0;
    });
    // The search stops at the first key not below k, which need not be equal: with "A" and "C",
    // looking for "B" lands on "C".
    if (it == order_.end() || keyOf(recs_[size_t(*it)], f).compare(k, Qt::CaseSensitive) != 0)
        return false;
    cur_ = int(it - order_.begin());
    bof_ = eof_ = false;
    fire(afterScroll);
    return true;
}

void DataSet::append()
{
    if (!active())
        return;
    checkBrowseMode();
    fire(beforeScroll);
    state_ = State::Insert;
    // cur_ is left alone during an insert, so cancel() shows the former record again.
    buf_.assign(fields_.size(), QVariant());
    modified_ = false;
    fire(afterScroll);
}

void DataSet::edit()
{
    if (state_ != State::Browse)
        return;
    if (cur_ < 0) {
        append();
        return;
    }
    // Editing works on a copy, so cancel() only has to discard it.
    buf_ = recs_[size_t(order_[size_t(cur_)])].values;
    modified_ = false;
    state_ = State::Edit;
}

bool DataSet::post()
{
    if (state_ == State::Edit) {
        Record& r = recs_[size_t(order_[size_t(cur_)])];
        // Taken before the rebuild, because a changed key can move the record to another position.
        const quint64 seq = r.seq;
        if (modified_) {
            r.values = buf_;
            changed_ = true;
            rebuildOrder();
            cur_ = positionOf(seq);
        }
    } else if (state_ == State::Insert) {
        Record r;
        r.values = buf_;
        r.seq = nextSeq_++;
        // Only null auto-increment fields are filled. With nextAutoInc_ at 7 the record gets 7 and
        // the counter becomes 8.
        for (size_t f = 0; f < fields_.size(); ++f)
            if (fields_[f].type == FieldType::AutoInc && r.values[f].isNull())
                r.values[f] = nextAutoInc_++;
        const quint64 seq = r.seq;
        recs_.push_back(std::move(r));
        changed_ = true;
        rebuildOrder();
        cur_ = positionOf(seq);
        bof_ = eof_ = false;
    } else {
        return false;
    }
    state_ = State::Browse;
    buf_.clear();
    modified_ = false;
    return true;
}

void DataSet::cancel()
{
    if (state_ == State::Edit || state_ == State::Insert) {
        state_ = State::Browse;
        buf_.clear();
        modified_ = false;
    }
}

void DataSet::deleteRecord()
{
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (!active() || cur_ < 0)
        return;
    checkBrowseMode();
    fire(beforeScroll);
    recs_.erase(recs_.begin() + order_[size_t(cur_)]);
    changed_ = true;
    // Erasing shifts the later records, so the old positions in order_ are no longer valid.
    rebuildOrder();
    // Keeping cur_ makes the following record current. Deleting the last of three steps from 2 to
    // 1, and deleting the only record gives -1.
    if (cur_ >= int(order_.size()))
        cur_ = int(order_.size()) - 1;
    bof_ = cur_ <= 0;
    eof_ = order_.empty() || cur_ == int(order_.size()) - 1;
    fire(afterScroll);
}

QVariant DataSet::value(QStringView field) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return {};
    if (state_ == State::Edit || state_ == State::Insert)
        return buf_[size_t(f)];
    if (cur_ < 0)
        return {};
    return recs_[size_t(order_[size_t(cur_)])].values[size_t(f)];
}

QVariant DataSet::valueAt(int recNo, QStringView field) const
{
    const int f = fieldIndex(field);
    if (f < 0 || recNo < 1 || recNo > int(order_.size()))
        return {};
    // During an insert the stored records are still returned, as the new one has no position yet.
    if (recNo - 1 == cur_ && state_ == State::Edit)
        return buf_[size_t(f)];
    return recs_[size_t(order_[size_t(recNo - 1)])].values[size_t(f)];
}

QString DataSet::asString(QStringView field) const { return value(field).toString(); }
double DataSet::asFloat(QStringView field) const { return value(field).toDouble(); }
qint64 DataSet::asInteger(QStringView field) const { return value(field).toLongLong(); }
bool DataSet::asBoolean(QStringView field) const { return value(field).toBool(); }

// Null stays null instead of becoming 0 or an empty text, so post() can recognise an unfilled
// auto-increment field. Text that is no number becomes 0 in a numeric field.
QVariant DataSet::coerce(const FieldDef& def, const QVariant& v) const
{
    if (v.isNull())
        return {};
    switch (def.type) {
    case FieldType::String: return storeText(v.toString(), def.size);
    case FieldType::Integer:
    case FieldType::AutoInc: return v.toLongLong();
    case FieldType::Float: return v.toDouble();
    case FieldType::Boolean: return v.toBool();
    }
    return {};
}

bool DataSet::setValue(QStringView field, const QVariant& v)
{
    const int f = fieldIndex(field);
    if (f < 0 || (state_ != State::Edit && state_ != State::Insert))
        return false;
    buf_[size_t(f)] = coerce(fields_[size_t(f)], v);
    modified_ = true;
    return true;
}

}  // namespace platform
