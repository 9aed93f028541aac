// Banded symmetric system of the stiffness method: storage of the upper band, Cholesky
// decomposition in place and the two substitutions over several right-hand sides at once.
#pragma once

#include <cstddef>
#include <vector>

// A pivot not above this fraction of its original diagonal entry counts as singular.
inline constexpr double kSingularPivotRatio = 1e-12;

// Upper band of a symmetric n x n matrix: row i (1-based) holds K(i, i + j) for j = 0..w.
class TBandMatrix {
public:
    TBandMatrix() = default;
    TBandMatrix(int rows, int halfBandwidth) { Allocate(rows, halfBandwidth); }

    void Allocate(int rows, int halfBandwidth);  // zero-filled
    void Free();
    bool IsAllocated() const { return nRows > 0; }

    int Rows() const { return nRows; }
    int HalfBandwidth() const { return nBandWidth; }
    int RowLength() const { return nBandWidth + 1; }

    // Row i (1..n), column offset j (0..w).
    double& At(int i, int j) { return data[Index(i, j)]; }
    double At(int i, int j) const { return data[Index(i, j)]; }
    double* Row(int i) { return data.data() + static_cast<std::size_t>(i - 1) * RowLength(); }
    const double* Row(int i) const { return data.data() + static_cast<std::size_t>(i - 1) * RowLength(); }

    // K(i, j) for any i, j of the full symmetric matrix; 0 outside the band.
    double Get(int i, int j) const;
    // Adds v to K(i, j) for j >= i inside the band; entries below the diagonal are not stored.
    void AddUpper(int i, int j, double v);

private:
    std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i - 1) * RowLength() + j; }

    int nRows = 0;
    int nBandWidth = 0;
    std::vector<double> data;
};

// Right-hand sides stored per equation: equation i (1-based) holds nLoads values side by side.
class TBandRhs {
public:
    TBandRhs() = default;
    TBandRhs(int rows, int loads) { Allocate(rows, loads); }
    void Allocate(int rows, int loads);

    int Rows() const { return nRows; }
    int Loads() const { return nLoads; }
    double& At(int i, int l) { return data[static_cast<std::size_t>(i - 1) * nLoads + l]; }
    double At(int i, int l) const { return data[static_cast<std::size_t>(i - 1) * nLoads + l]; }
    double* Row(int i) { return data.data() + static_cast<std::size_t>(i - 1) * nLoads; }

private:
    int nRows = 0;
    int nLoads = 0;
    std::vector<double> data;
};

// Called before each row of a step with the row counter; returns false to stop the step.
class TBandProgress {
public:
    virtual ~TBandProgress() = default;
    virtual bool Row(int counter) = 0;
};

// Rounds a value as the storage of the right-hand sides does (identity for plain doubles).
using TRhsRounding = double (*)(double);

enum class TBandResult { Ok, Singular, Stopped };

// Cholesky K = U^T U in place (row i column j becomes U(i, i + j)). A pivot that is not above
// kSingularPivotRatio times the row's original diagonal (or a diagonal not above 0) is singular;
// singularRow then names the equation.
TBandResult BandDecompose(TBandMatrix& s, TBandProgress* progress, int* singularRow = nullptr);
// Solves U^T y = b in place for every load column, rounding every stored value.
TBandResult BandForward(const TBandMatrix& s, TBandRhs& b, TRhsRounding rnd, TBandProgress* progress);
// Solves U x = y in place for every load column; the counter runs 1..n while i runs n..1.
TBandResult BandBackward(const TBandMatrix& s, TBandRhs& b, TRhsRounding rnd, TBandProgress* progress);

