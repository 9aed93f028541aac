// Banded symmetric system of the stiffness method: storage of the upper band, Cholesky
// decomposition in place and the two substitutions over several right-hand sides at once.
#pragma once

#include <algorithm>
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

enum class TBandResult { Ok, Singular, Stopped };

// Cholesky K = U^T U in place (row i column j becomes U(i, i + j)). A pivot that is not above
// kSingularPivotRatio times the row's original diagonal (or a diagonal not above 0) is singular;
// singularRow then names the equation.
TBandResult BandDecompose(TBandMatrix& s, TBandProgress* progress, int* singularRow = nullptr);

// The substitutions take the rounding of every stored right-hand-side value as a callable
// double(double) (the identity for plain doubles), so that it is inlined into the inner loops.

// Solves U^T y = b in place for every load column, rounding every stored value.
template <class Rounding>
TBandResult BandForward(const TBandMatrix& s, TBandRhs& b, Rounding rnd, TBandProgress* progress)
{
    const int n = s.Rows();
    const int w = s.HalfBandwidth();
    const int nl = b.Loads();
    for (int i = 1; i <= n; ++i) {
        if (progress && !progress->Row(i))
            return TBandResult::Stopped;
        const double* ri = s.Row(i);
        double* bi = b.Row(i);
        for (int l = 0; l < nl; ++l)
            bi[l] = rnd(bi[l] / ri[0]);
        const int last = std::min(w, n - i);
        for (int d = 1; d <= last; ++d) {
            const double f = ri[d];
            if (f == 0.0)
                continue;
            double* bk = b.Row(i + d);
            for (int l = 0; l < nl; ++l)
                bk[l] = rnd(bk[l] - f * bi[l]);
        }
    }
    return TBandResult::Ok;
}

// Solves U x = y in place for every load column; the counter runs 1..n while i runs n..1.
template <class Rounding>
TBandResult BandBackward(const TBandMatrix& s, TBandRhs& b, Rounding rnd, TBandProgress* progress)
{
    const int n = s.Rows();
    const int w = s.HalfBandwidth();
    const int nl = b.Loads();
    for (int i = n; i >= 1; --i) {
        if (progress && !progress->Row(n - i + 1))
            return TBandResult::Stopped;
        double* bi = b.Row(i);
        const double piv = s.At(i, 0);
        for (int l = 0; l < nl; ++l)
            bi[l] = rnd(bi[l] / piv);
        const int first = std::max(1, i - w);
        for (int k = i - 1; k >= first; --k) {
            const double f = s.At(k, i - k);
            if (f == 0.0)
                continue;
            double* bk = b.Row(k);
            for (int l = 0; l < nl; ++l)
                bk[l] = rnd(bk[l] - f * bi[l]);
        }
    }
    return TBandResult::Ok;
}
