// Band Cholesky solver: solutions against a dense reference, singular pivots, stopping.
#include "model/OswBandSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Checks the solver by going backwards: pick a solution, multiply it by the matrix and expect the
// solver to return it. The order of calls is BandDecompose, BandForward, BandBackward, with the
// results replacing the right-hand sides. Further cases look at which row a singular matrix is
// reported for and at stopping through a TBandProgress object.
double Identity(double v) { return v; }

// A symmetric positive definite band matrix: a chain of springs with a stiff diagonal.
TBandMatrix ChainMatrix(int n, int w)
{
    TBandMatrix s(n, w);
    for (int i = 1; i <= n; ++i) {
        // The off-diagonal terms of a row add up to at most 2w in size, less than 4w + i, which
        // makes the matrix positive definite for each w, 0 included.
        s.At(i, 0) = 4.0 * w + i;
        for (int j = 1; j <= w && i + j <= n; ++j)
            s.At(i, j) = -1.0 / j;
    }
    return s;
}

std::vector<double> Multiply(const TBandMatrix& s, const std::vector<double>& x)
{
    const int n = s.Rows();
    // Rows count from 1; element 0 is unused.
    std::vector<double> y(n + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            y[i] += s.Get(i, j) * x[j];
    return y;
}

struct TStopAt : TBandProgress {
    int stopAt;
    int last = 0;
    explicit TStopAt(int at) : stopAt(at) {}
    bool Row(int counter) override
    {
        last = counter;
        // The first refusal comes at row stopAt itself, so with 4 the last row seen is 4.
        return counter < stopAt;
    }
};

}  // namespace

TEST(BandSolver, SolvesSeveralRightHandSidesAgainstTheProduct)
{
    for (int w : {0, 1, 3, 7}) {
        const int n = 12;
        const TBandMatrix k = ChainMatrix(n, w);
        // The decomposition overwrites its matrix, so k is kept apart for the products.
        TBandMatrix s = k;
        std::vector<double> x1(n + 1), x2(n + 1);
        for (int i = 1; i <= n; ++i) {
            x1[i] = std::sin(i);
            x2[i] = 1.0 / i;
        }
        const auto b1 = Multiply(k, x1);
        const auto b2 = Multiply(k, x2);
        TBandRhs b(n, 2);
        for (int i = 1; i <= n; ++i) {
            b.At(i, 0) = b1[i];
            b.At(i, 1) = b2[i];
        }
        ASSERT_EQ(BandDecompose(s, nullptr), TBandResult::Ok) << "w=" << w;
        BandForward(s, b, Identity, nullptr);
        BandBackward(s, b, Identity, nullptr);
        for (int i = 1; i <= n; ++i) {
            EXPECT_NEAR(b.At(i, 0), x1[i], 1e-12) << "w=" << w << " i=" << i;
            EXPECT_NEAR(b.At(i, 1), x2[i], 1e-12) << "w=" << w << " i=" << i;
        }
    }
}

TEST(BandSolver, PivotsThatVanishRelativeToTheirDiagonalAreSingular)
{
    struct Case {
        const char* name;
        double offDiagonal;  // K = [[d, o], [o, d2]] with d2 chosen so the Schur complement is tiny
        double complement;
        bool singular;
    };
    const Case cases[] = {
        {"exactly zero", 1.0, 0.0, true},
        {"rounding noise", 1e6, 1e-7, true},
        {"negative", 1.0, -1.0, true},
        {"small but sound", 1e6, 1e2, false},
    };
    for (const Case& c : cases) {
        TBandMatrix s(2, 1);
        s.At(1, 0) = 1e6;
        s.At(1, 1) = c.offDiagonal;
        // Eliminating row 1 subtracts o * o / 1e6, which leaves the complement as second pivot.
        // For "rounding noise" that is 1e-7 against a diagonal of 1e6, a ratio of 1e-13; for
        // "small but sound" the ratio is 1e-4.
        s.At(2, 0) = c.offDiagonal * c.offDiagonal / 1e6 + c.complement;
        int row = 0;
        const TBandResult r = BandDecompose(s, nullptr, &row);
        EXPECT_EQ(r == TBandResult::Singular, c.singular) << c.name;
        if (c.singular) {
            EXPECT_EQ(row, 2) << c.name;
        }
    }
}

TEST(BandSolver, ZeroDiagonalIsSingularAtItsRow)
{
    TBandMatrix s(3, 1);
    // Row 2 gets no diagonal, so its pivot is zero while rows 1 and 3 are in order.
    s.At(1, 0) = 2.0;
    s.At(3, 0) = 2.0;
    int row = 0;
    EXPECT_EQ(BandDecompose(s, nullptr, &row), TBandResult::Singular);
    EXPECT_EQ(row, 2);
}

TEST(BandSolver, ProgressCountsRowsAndCanStop)
{
    const int n = 6;
    TBandMatrix s = ChainMatrix(n, 2);
    TStopAt stop(4);
    EXPECT_EQ(BandDecompose(s, &stop), TBandResult::Stopped);
    EXPECT_EQ(stop.last, 4);

    TBandMatrix s2 = ChainMatrix(n, 2);
    ASSERT_EQ(BandDecompose(s2, nullptr), TBandResult::Ok);
    TBandRhs b(n, 1);
    // A limit of n + 1 is never reached, so this object only records the count.
    TStopAt all(n + 1);
    EXPECT_EQ(BandBackward(s2, b, Identity, &all), TBandResult::Ok);
    EXPECT_EQ(all.last, n);  // the back substitution counts 1..n upwards
}
