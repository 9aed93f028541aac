// Band Cholesky solver of the stiffness method (row-oriented, upper band stored).
#include "model/OswBandSolver.h"

#include <algorithm>
#include <cmath>

// Stores a symmetric band matrix with its right-hand sides and factors the matrix in place.
// Allocate sizes and zeroes the storage, after which the caller fills it and BandDecompose
// overwrites it with the factor U. BandForward and then BandBackward need that factor, so the
// original matrix is gone by the time they run.
void TBandMatrix::Allocate(int rows, int halfBandwidth)
{
    nRows = std::max(rows, 0);
    nBandWidth = std::max(halfBandwidth, 0);
    data.assign(static_cast<std::size_t>(nRows) * RowLength(), 0.0);
}

void TBandMatrix::Free()
{
    nRows = 0;
    nBandWidth = 0;
    data.clear();
    data.shrink_to_fit();
}

double TBandMatrix::Get(int i, int j) const
{
    if (j < i)
        std::swap(i, j);
    if (i < 1 || j > nRows || j - i > nBandWidth)
        return 0.0;
    return At(i, j - i);
}

void TBandMatrix::AddUpper(int i, int j, double v)
{
    if (j < i || i < 1 || j > nRows || j - i > nBandWidth)
        return;
    At(i, j - i) += v;
}

void TBandRhs::Allocate(int rows, int loads)
{
    nRows = std::max(rows, 0);
    nLoads = std::max(loads, 0);
    data.assign(static_cast<std::size_t>(nRows) * nLoads, 0.0);
}

TBandResult BandDecompose(TBandMatrix& s, TBandProgress* progress, int* singularRow)
{
    const int n = s.Rows();
    const int w = s.HalfBandwidth();
    // The original diagonal is saved first, because the updates below shrink later diagonals and
    // the singularity test compares each pivot with its original value.
    std::vector<double> diag(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
        diag[i] = s.At(i, 0);

    for (int i = 1; i <= n; ++i) {
        if (progress && !progress->Row(i))
            return TBandResult::Stopped;
        double* ri = s.Row(i);
        const double pivot = ri[0];
        if (!(diag[i] > 0.0) || !(pivot > kSingularPivotRatio * diag[i])) {
            if (singularRow)
                *singularRow = i;
            return TBandResult::Singular;
        }
        ri[0] = std::sqrt(pivot);
        const double r = 1.0 / ri[0];
        const int last = std::min(w, n - i);  // columns beyond row n are zero
        for (int j = 1; j <= last; ++j)
            ri[j] *= r;
        // Subtracts row i's share from the rows below it. Column m of row i + d is column d + m of
        // row i, hence src starts at ri + d.
        for (int d = 1; d <= last; ++d) {
            const double f = ri[d];
            if (f == 0.0)
                continue;
            double* rk = s.Row(i + d);
            const double* src = ri + d;
            const int mEnd = last - d;
            for (int m = 0; m <= mEnd; ++m)
                rk[m] -= f * src[m];
        }
    }
    return TBandResult::Ok;
}
