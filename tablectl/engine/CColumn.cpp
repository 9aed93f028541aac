// Storage, geometry and raw cells of a table column.
#include "tablectl/engine/CColumn.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace nesvik {

CColumn::CColumn(std::int32_t id, std::string header, std::int32_t displaySize, std::int32_t justification,
                 TColumnType type, std::int32_t dataSize)
    : header_(std::move(header)), id_(id), type_(type), displaySize_(displaySize),
      justification_(justification), dataSize_(std::max(dataSize, 1))
{
    UpdateWidth(8);
    values_.assign(std::size_t(kInitialCapacity) * std::size_t(dataSize_), 0);
    // Storage starts out blank: 1 in blanks_ marks a cell without a value.
    blanks_.assign(kInitialCapacity, 1);
    capacity_ = kInitialCapacity;
}

void CColumn::UpdateWidth(std::int32_t extra)
{
    // With 8 pixels a character, 10 characters and 8 extra, the width is 88, unless the minimum is
    // larger.
    width_ = std::max(charWidth_ * displaySize_ + extra, minWidth_);
}

void CColumn::SetMinWidth(std::int32_t pixels)
{
    minWidth_ = pixels;
    // Only widens: a lower minimum takes effect at the next UpdateWidth.
    width_ = std::max(width_, minWidth_);
}

void CColumn::SetDisplaySize(std::int32_t characters)
{
    displaySize_ = characters;
    UpdateWidth(8);
}

void CColumn::SetCharWidth(std::int32_t pixels)
{
    charWidth_ = pixels;
    UpdateWidth(1);
}

void CColumn::MeasureDigits(std::int32_t widthOfTenDigits)
{
    if (widthOfTenDigits <= 0)
        return;
    // Whole pixels: 78 for ten digits gives 7.
    charWidth_ = widthOfTenDigits / 10;
    UpdateWidth(8);
}

bool CColumn::SetNumRows(std::int32_t n)
{
    if (n < 0)
        return false;
    if (n >= 1 && n <= capacity_) {
        numRows_ = n;
        return true;
    }
    // Rounds up to a multiple of ten: 10 stays 10 and 11 gives 20.
    const std::int32_t capacity = ((n - 1) / 10 + 1) * 10;  // n = 0 gives 10
    try {
        std::vector<unsigned char> values(std::size_t(capacity) * std::size_t(dataSize_), 0);
        std::vector<unsigned char> blanks(capacity, 1);
        const std::int32_t keep = std::min(numRows_, n);
        std::memcpy(values.data(), values_.data(), std::size_t(keep) * std::size_t(dataSize_));
        std::memcpy(blanks.data(), blanks_.data(), std::size_t(keep));
        // Swapped only after both allocations have succeeded, so a failure leaves the column as it
        // was.
        values_.swap(values);
        blanks_.swap(blanks);
    } catch (const std::bad_alloc&) {
        return false;
    }
    capacity_ = capacity;
    numRows_ = n;  // the cells beyond the kept rows are blank already
    return true;
}

bool CColumn::DeleteRows(std::int32_t first, std::int32_t count)
{
    if (count < 1 || first < 0 || first >= numRows_)
        return false;
    count = std::min(count, numRows_ - first);
    const std::size_t size = std::size_t(dataSize_);
    // Rows behind the gap: with 10 rows, deleting 3 from row 2 leaves 5 to move up. The ranges can
    // overlap, hence memmove.
    const std::int32_t tail = numRows_ - first - count;
    std::memmove(Cell(first), Cell(first + count), std::size_t(tail) * size);
    std::memmove(blanks_.data() + first, blanks_.data() + first + count, std::size_t(tail));
    numRows_ -= count;
    return true;
}

bool CColumn::InsertRows(std::int32_t first, std::int32_t count)
{
    if (count < 1)
        return true;
    // Rows count from 0, and first equal to numRows_ appends.
    if (first < 0 || first > numRows_)
        return false;
    const std::int32_t oldRows = numRows_;
    // Added in 64 bits, because the 32-bit sum could overflow before the test.
    if (std::int64_t{oldRows} + count > std::numeric_limits<std::int32_t>::max())
        return false;
    if (oldRows + count > capacity_) {
        if (!SetNumRows(oldRows + count))
            return false;
    } else {
        numRows_ = oldRows + count;
    }
    // The storage has grown by now, so the tail has room. With 5 rows, inserting 2 at row 1 moves
    // rows 1 to 4 to 3 to 6.
    const std::int32_t tail = oldRows - first;
    std::memmove(Cell(first + count), Cell(first), std::size_t(tail) * std::size_t(dataSize_));
    std::memmove(blanks_.data() + first + count, blanks_.data() + first, std::size_t(tail));
    // The opened rows still hold old bytes and marks, so they must be cleared.
    return BlankRows(first, count);
}

bool CColumn::BlankRows(std::int32_t first, std::int32_t count)
{
    if (count < 1 || first < 0 || first >= numRows_)
        return false;
    count = std::min(count, numRows_ - first);
    std::memset(Cell(first), 0, std::size_t(count) * std::size_t(dataSize_));
    std::memset(blanks_.data() + first, 1, std::size_t(count));
    return true;
}

bool CColumn::SetRawValue(std::int32_t row, const void* bytes)
{
    if (!ValidRow(row))
        return false;
    blanks_[row] = 0;
    // Copies dataSize_ bytes, so the caller's buffer must hold at least that many.
    std::memcpy(Cell(row), bytes, std::size_t(dataSize_));
    return true;
}

bool CColumn::GetRawValue(std::int32_t row, void* bytes) const
{
    // On failure the caller's buffer is not written.
    if (!ValidRow(row) || blanks_[row] != 0)
        return false;
    std::memcpy(bytes, Cell(row), std::size_t(dataSize_));
    return true;
}

bool CColumn::SetBlank(std::int32_t row, bool flag)
{
    if (ValidRow(row))
        blanks_[row] = flag ? 1 : 0;
    return flag;
}

bool CColumn::IsBlank(std::int32_t row) const
{
    // A row outside the table counts as blank.
    return !ValidRow(row) || blanks_[row] != 0;
}

}  // namespace nesvik
