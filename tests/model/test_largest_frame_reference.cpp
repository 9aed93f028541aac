// The results of the largest frame and its project file, bit for bit against digests taken from
// a known good build: speed work on the calculation or the 6-byte reals must not move one bit.
#include "FilesTestUtil.h"

#include "bench/LargestFrame.h"
#include "model/OswCalculate.h"
#include "model/OswMessages.h"
#include "model/OswProjectFile.h"
#include "model/TConstruction.h"
#include "model/VekArchive.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace {

// FNV-1a over bytes, 64 bits.
struct TDigest {
    // The starting value is also the digest of no bytes at all, cbf29ce484222325 in hex.
    std::uint64_t h = 14695981039346656037ull;
    // The state carries over between calls, so a digest depends on the order of the bytes but not
    // on how they are split over calls. The multiplication is meant to wrap modulo 2^64.
    void Bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the bit pattern instead of the value, so +0.0 and -0.0 give different digests and a
    // change in the last bit shows. The bytes go in memory order, which ties the reference digests
    // to the byte order of the machine.
    void Add(double v)
    {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
        Bytes(&bits, sizeof bits);
    }
    std::string Hex() const
    {
        char buf[20];
        // Padded to 16 digits, so a digest with a leading zero, such as 02a188d4c9e35a1a, keeps
        // its full width and compares equal as text. With the terminator that takes 17 of the 20
        // characters.
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        return buf;
    }
};

using TDigests = std::map<std::string, std::string>;

// Every result table of every load number (cases 1..9, combinations 10..18), whole.
TDigests ResultDigests(const TConstruction& c)
{
    TDigests out;
    // Runs one digest through all load numbers in ascending order and stores it under the table's
    // name, so a mismatch points to the table that moved. Changing the order of loads or of values
    // within perLoad changes the digest even when the results are the same.
    auto table = [&](const std::string& name, const std::function<void(TDigest&, int)>& perLoad) {
        TDigest d;
        for (int l = 1; l <= kMaxLoadNumbers; ++l)
            perLoad(d, l);
        out[name] = d.Hex();
    };
    table("displacements", [&](TDigest& d, int l) {
        for (int e = 1; e <= kNumDisplacements; ++e)
            d.Add(c.CGetDisplacement(l, e));
    });
    // Runs to the capacity, not to the number of supports in use, so a stray value in an unused
    // row changes the digest too. The member tables below stop at the member count.
    table("reactions", [&](TDigest& d, int l) {
        for (int s = 1; s <= kMaxSupports; ++s) {
            d.Add(c.CGetSupportForceRX(l, s));
            d.Add(c.CGetSupportForceRY(l, s));
            d.Add(c.CGetSupportForceRM(l, s));
        }
    });
    table("prescribed displacement forces", [&](TDigest& d, int l) {
        for (int p = 1; p <= kMaxPrescDisps; ++p)
            d.Add(c.CGetPrescDispForce(l, p));
    });
    table("member end forces", [&](TDigest& d, int l) {
        for (int m = 1; m <= c.CGetNum(ikMember); ++m)
            for (double v : {c.CGetLMemForceN1(l, m), c.CGetLMemForceN2(l, m), c.CGetLMemForceD1(l, m),
                             c.CGetLMemForceD2(l, m), c.CGetLMemForceT1(l, m), c.CGetLMemForceT2(l, m)})
                d.Add(v);
    });
    table("extreme moments", [&](TDigest& d, int l) {
        for (int m = 1; m <= c.CGetNum(ikMember); ++m)
            for (double v : {c.CGetMaxMMinPlace(l, m), c.CGetMaxMMinValue(l, m), c.CGetMaxMMaxPlace(l, m),
                             c.CGetMaxMMaxValue(l, m)})
                d.Add(v);
    });
    table("largest absolute values", [&](TDigest& d, int l) {
        d.Add(c.CGetAbsMaxN(l));
        d.Add(c.CGetAbsMaxD(l));
        d.Add(c.CGetAbsMaxM(l));
    });
    // Primary forces are indexed by member load and not by load number, so they are digested in
    // one pass outside the table helper.
    TDigest primary;
    for (int j = 1; j <= c.CGetNum(ikMemberLoad); ++j)
        for (double v : {c.CGetPrimFrcN1(j), c.CGetPrimFrcN2(j), c.CGetPrimFrcD1(j), c.CGetPrimFrcD2(j),
                         c.CGetPrimFrcT1(j), c.CGetPrimFrcT2(j)})
            primary.Add(v);
    out["primary forces"] = primary.Hex();
    return out;
}

// The largest frame with some supports turned into hinges and rollers and prescribed
// displacements (one of them moving its node), so that every reaction path runs.
void WithPrescribedDisplacements(TConstruction& c)
{
    largest::BuildLargestFrame(c);
    c.CSetSupportType(3, 3);
    c.CSetSupportType(8, 2);
    c.CSetSupportType(14, 1);
    // Each row holds node, type and a factor of 0.0015. Only the row for node 30 is not zero: 2 *
    // 0.0015 gives a displacement of 0.003.
    const int presc[][3] = {{8, 1, 0}, {14, 2, 0}, {30, 1, 2}, {8, 3, 0}};
    for (const auto& p : presc) {
        // Items count from 1, so the new one is the old count plus 1. The count is raised before
        // the fields of the item are set.
        const int i = c.CGetNum(ikPrescDisp) + 1;
        c.CSetNum(ikPrescDisp, i);
        c.CSetPrescDispNode(i, p[0]);
        c.CSetPrescDispType(i, p[1]);
        c.CSetPrescDispValue(i, p[2] * 0.0015);
    }
}

// Prints the digests in the form of the tables below, in name order because of the map, so the
// output of a failed test can be pasted in after an intended change.
std::string Show(const TDigests& d)
{
    std::ostringstream s;
    for (const auto& [name, hex] : d)
        s << "    {\"" << name << "\", \"" << hex << "\"},\n";
    return s.str();
}

// The keys of expected must be exactly the names ResultDigests writes, since comparing the maps
// compares keys as well as digests.
struct TReferenceCase {
    const char* name;
    void (*build)(TConstruction&);
    TDigests expected;
};

// Both cases share the digest of the primary forces: the second differs only in supports and
// prescribed displacements, and these forces follow from the members and their loads. The other
// six digests differ.
const TReferenceCase kCases[] = {
    {"largest frame", largest::BuildLargestFrame,
     {
         {"displacements", "91633b6bb06d24d4"},
         {"extreme moments", "23e22cf6b4b02ac5"},
         {"largest absolute values", "da7324a2a6182d27"},
         {"member end forces", "5899ba96f0e9e956"},
         {"prescribed displacement forces", "8fe8e1ffa459e625"},
         {"primary forces", "72e11b3632835761"},
         {"reactions", "3696c722a7e9dedb"},
     }},
    {"largest frame with prescribed displacements", WithPrescribedDisplacements,
     {
         {"displacements", "8b4bd1232b973d33"},
         {"extreme moments", "f2d44daaa47b20c7"},
         {"largest absolute values", "f0e992110897ff74"},
         {"member end forces", "71cb480676a45593"},
         {"prescribed displacement forces", "ba944d940927f8aa"},
         {"primary forces", "72e11b3632835761"},
         {"reactions", "e3e30623989d2c29"},
     }},
};

}  // namespace

TEST(LargestFrameReference, ResultsAreBitIdentical)
{
    for (const TReferenceCase& rc : kCases) {
        SCOPED_TRACE(rc.name);
        // A new construction for each case, so no results of the previous one can end up in the
        // digests.
        TConstruction c;
        rc.build(c);
        TOswNullMessages messages;
        Calculate(c, messages);
        // Stops the whole test, including any later case, because digests of a frame that was not
        // calculated would say nothing.
        ASSERT_TRUE(c.CGetProjectCalculated());
        const TDigests got = ResultDigests(c);
        EXPECT_EQ(got, rc.expected) << "now:\n" << Show(got);
    }
}

// The member files of the calculated largest frame's project file (the one holding the change
// date excepted), byte for byte through their digests.
TEST(LargestFrameReference, ProjectFileIsByteIdentical)
{
    using namespace files_test;
    ScratchFolder dir;
    TConstruction c;
    largest::BuildLargestFrame(c);
    TOswNullMessages messages;
    Calculate(c, messages);
    ASSERT_TRUE(c.CGetProjectCalculated());
    const std::string data = dir.sub("data");
    // A return of 0 means success. The archive, the work files and the unpacked files each get
    // their own folder, so the listing of "out" below holds only what came from the archive.
    ASSERT_EQ(OswSaveProjectFile(c, data + "/Groot.OSW", dir.sub("work")), 0);
    TArchive arc;
    arc.SetPathArc(data);
    arc.SetFileNameArc("Groot.OSW");
    arc.SetPath(dir.sub("out"));
    arc.ArcGetAll();
    ASSERT_EQ(arc.ErrorNr(), 0);
    TDigests got;
    for (const std::string& name : FileNames(dir.str() + "/out")) {
        // Its bytes change with the date, so it has no reference digest; leaving it in would also
        // break the map comparison through its extra key.
        if (name == "V100Spec.BIN")
            continue;
        const Bytes bytes = ReadAll(dir.str() + "/out/" + name);
        TDigest d;
        d.Bytes(bytes.data(), bytes.size());
        got[name] = d.Hex();
    }
    // Keyed by name, so a missing or additional member file fails as well, whatever order the
    // folder is listed in. The digest of V100Prds.BIN is the FNV starting value, that of an empty
    // file.
    const TDigests expected = {
        {"V100Ldcm.BIN", "497f77f2dc3c0798"}, {"V100Ldnm.BIN", "1262e62797d2c1c4"},
        {"V100MDrw.BIN", "b23cc4f25e80e1a4"}, {"V100Mmbr.BIN", "76934ea5433496f1"},
        {"V100Ndld.BIN", "02a188d4c9e35a1a"}, {"V100Node.BIN", "169dfe62a566bf34"},
        {"V100PLst.BIN", "8d1ac4cff169ef54"}, {"V100Prds.BIN", "cbf29ce484222325"},
        {"V100Sprt.BIN", "37abaf87e58468b1"}, {"V220Mbld.BIN", "af63e9ca03db5c1b"},
        {"V610Sctn.BIN", "378899e26e234f6a"}, {"Version.BIN", "2645d5dc4072030f"},
    };
    EXPECT_EQ(got, expected) << "now:\n" << Show(got);
}
