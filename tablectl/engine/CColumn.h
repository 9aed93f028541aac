// A column of the table: its header, geometry, read-only flag and the cells of all rows, kept
// as one array of fixed-size cells and one blank flag per row. Five typed columns derive from it.
#pragma once

#include "tablectl/engine/NesvikDefs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nesvik {

// The in-place editor window of a column; the control hangs its own on the column, which
// owns it. The engine never uses it.
class IColumnEditor {
public:
    virtual ~IColumnEditor() = default;
};

class CColumn {
public:
    static constexpr std::int32_t kInitialCapacity = 10;
    static constexpr std::int32_t kDefaultCharWidth = 8;
    static constexpr std::int32_t kDefaultMinWidth = 10;

    virtual ~CColumn() = default;
    CColumn(const CColumn&) = delete;
    CColumn& operator=(const CColumn&) = delete;

    // Rows. SetNumRows grows the storage (capacity a multiple of 10) and blanks the new cells
    // it allocates; 0 rows gives the initial storage again. Each returns false for a bad range
    // or when memory cannot be had, and then changes nothing.
    bool SetNumRows(std::int32_t n);
    std::int32_t GetNumRows() const { return numRows_; }
    std::int32_t GetCapacity() const { return capacity_; }
    bool DeleteRows(std::int32_t first, std::int32_t count);
    bool InsertRows(std::int32_t first, std::int32_t count);  // the inserted rows are blank
    bool BlankRows(std::int32_t first, std::int32_t count);   // zeroes and blanks the span

    // Geometry, in pixels and characters.
    void SetJustification(std::int32_t code) { justification_ = code; }
    void SetHeader(std::string header) { header_ = std::move(header); }
    void SetMinWidth(std::int32_t pixels);
    void SetDisplaySize(std::int32_t characters);
    void SetCharWidth(std::int32_t pixels);
    // Numeric columns: the character width from the width of "0123456789" (0: not measured).
    void MeasureDigits(std::int32_t widthOfTenDigits);

    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool flag) { readOnly_ = flag; }

    // Raw cells of data-size bytes. SetRawValue clears the blank flag; GetRawValue is false for
    // a row outside the table or a blank cell. SetBlank keeps the bytes.
    bool SetRawValue(std::int32_t row, const void* bytes);
    bool GetRawValue(std::int32_t row, void* bytes) const;
    bool SetBlank(std::int32_t row, bool flag);
    bool IsBlank(std::int32_t row) const;  // also true for a row outside the table

    std::int32_t GetID() const { return id_; }
    TColumnType GetType() const { return type_; }
    std::int32_t GetDisplaySize() const { return displaySize_; }
    std::int32_t GetCharWidth() const { return charWidth_; }
    std::int32_t GetMinWidth() const { return minWidth_; }
    std::int32_t GetWidth() const { return width_; }
    std::int32_t GetJustification() const { return justification_; }
    std::int32_t GetDataSize() const { return dataSize_; }
    const std::string& GetHeader() const { return header_; }

    // The cell's display text; false (text unchanged) for a blank cell or a row outside.
    virtual bool GetText(std::int32_t row, std::string& text) const = 0;
    // Stores the column's default in the row (which must exist) and clears its blank flag.
    virtual void InitRow(std::int32_t row) = 0;

    IColumnEditor* GetEditor() const { return editor_.get(); }
    void SetEditor(std::unique_ptr<IColumnEditor> editor) { editor_ = std::move(editor); }

protected:
    CColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
            TColumnType type, std::int32_t dataSize);
    bool ValidRow(std::int32_t row) const { return row >= 0 && row < numRows_; }
    unsigned char* Cell(std::int32_t row) { return values_.data() + std::size_t(row) * std::size_t(dataSize_); }
    const unsigned char* Cell(std::int32_t row) const
    {
        return values_.data() + std::size_t(row) * std::size_t(dataSize_);
    }

private:
    void UpdateWidth(std::int32_t extra);

    std::string header_;
    std::int32_t id_;
    TColumnType type_;
    std::int32_t charWidth_ = kDefaultCharWidth;
    std::int32_t minWidth_ = kDefaultMinWidth;
    std::int32_t width_ = 0;
    std::int32_t displaySize_;
    std::int32_t justification_;
    std::vector<unsigned char> blanks_;
    std::vector<unsigned char> values_;
    std::int32_t numRows_ = 0;
    std::int32_t dataSize_;
    std::int32_t capacity_ = 0;
    bool readOnly_ = false;
    std::unique_ptr<IColumnEditor> editor_;
};

}  // namespace nesvik
