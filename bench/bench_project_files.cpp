// Speed of saving and opening the largest project the capacities allow (150 nodes, 250 members,
// 60 profiles, supports and prescribed displacements, 300 node and member loads, 9 load cases
// and 9 combinations) as a project file, beside a plain write, sync, rename and read of the
// same bytes.
#include "BenchRatio.h"

#include "library/base/VekLib.h"
#include "model/OswProjectFile.h"
#include "model/TConstruction.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Fills a model to its capacity limits and times its project file in three ways: saving, loading,
// and both together next to plain file calls. Each benchmark makes its own temporary folders and
// model, so none depends on another having run. The model is filled before timing starts. The two
// benchmarks that load first save it once, so that there is a file to read; if that save fails
// they stop with an error.
void BuildLargestProject(TConstruction& c)
{
    c.CFrameInit();
    for (TItemKind k = 1; k <= kNumItemKinds; ++k)
        c.CSetNum(k, c.CGetMaxNum(k));
    for (int i = 1; i <= kMaxNodes; ++i) {
        // Nodes lie in rows of 15, and the integer division gives the row: node 17 gets x = 1 *
        // 2.5 = 2.5 and y = 1 * 3.2 = 3.2.
        c.CSetNodeX(i, (i - 1) % 15 * 2.5);
        c.CSetNodeY(i, (i - 1) / 15 * 3.2);
    }
    for (int i = 1; i <= kMaxMembers; ++i) {
        // With 150 nodes the start runs from 1 to 134, so the furthest end, start + 15, is 149 and
        // stays a valid node. Member 135 starts at node 1 again.
        const int start = (i - 1) % (kMaxNodes - 16) + 1;
        c.CSetMemberStartNode(i, start);
        // Odd members go to the next node, even ones to the same place one row further: member 2
        // runs from node 2 to node 17.
        c.CSetMemberEndNode(i, start + (i % 2 ? 1 : 15));
        c.CSetMemberType(i, i % 4 + 1);
        // Every third member gets number 0 and keeps just the name set below; the others wrap
        // round the 60 sections, so member 59 gets 60 and member 61 gets 2.
        c.CSetMemberProfileNr(i, i % 3 ? (i % kMaxSections) + 1 : 0);
        c.CSetMemberProfileName(i, "HE " + std::to_string(100 + 20 * (i % 20)) + " A");
    }
    for (int i = 1; i <= kMaxSections; ++i) {
        c.CSetSectionE(i, 2.1e8);
        c.CSetSectionName(i, "Profiel " + std::to_string(i));
        c.CSetSectionA(i, 1e-3 * i);
        c.CSetSectionI(i, 1e-6 * i);
        c.CSetSectionW(i, 1e-5 * i);
        c.CSetSectionMaterialName(i, "Staal S355");
        c.CSetSectionSW(i, 7850);
        c.CSetSectionAxis(i, 1);
    }
    for (int i = 1; i <= kMaxSupports; ++i) {
        c.CSetSupportNode(i, i);
        c.CSetSupportType(i, i % 4 + 1);
    }
    for (int i = 1; i <= kMaxPrescDisps; ++i) {
        // The supports take nodes 1 to 60, so these start at node 61 and no node has both.
        c.CSetPrescDispNode(i, i + 60);
        c.CSetPrescDispType(i, i % 3 + 1);
        c.CSetPrescDispValue(i, 0.001 * i);
    }
    for (int i = 1; i <= kMaxNodeLoads; ++i) {
        c.CSetNodeLoadLCase(i, i % 9 + 1);
        c.CSetNodeLoadNode(i, i % kMaxNodes + 1);
        c.CSetNodeLoadType(i, i % 3 + 1);
        c.CSetNodeLoadValue(i, -1.5 * i);
    }
    for (int i = 1; i <= kMaxMemberLoads; ++i) {
        c.CSetMemberLoadLCase(i, i % 9 + 1);
        c.CSetMemberLoadMember(i, i % kMaxMembers + 1);
        c.CSetMemberLoadType(i, i % 11 + 1);
        c.CSetMemberLoadPlace1(i, 0.1);
        c.CSetMemberLoadValue1(i, -2.0);
        c.CSetMemberLoadPlace2(i, 0.9);
        c.CSetMemberLoadValue2(i, -3.0);
        c.CSetMemberLoadFieldWidth(i, 4.8);
        c.CSetMemberLoadFieldLoad(i, 1.25);
        c.CSetMemberLoadUsesFieldWidth(i, i % 2 == 0);
        c.CSetMemberLoadStandardLoadName(i, "Sneeuw op dak");
    }
    for (int n = 1; n <= kMaxLoadNumbers; ++n)
        c.CSetLoadingName(n, "Belasting " + std::to_string(n));
    for (int k = 1; k <= kMaxLoadCombinations; ++k)
        for (int l = 1; l <= kMaxLoadCases; ++l)
            c.CSetLoadingCombinationFactor(k, l, 1.0 + 0.05 * l);
    c.GetPrintList()->DefaultSetting(kMaxLoadCases, kMaxLoadCombinations);
}

struct Folders
{
    std::string work = VekGetTempDirectory("~OSB");
    std::string data = VekGetTempDirectory("~OSB");
    // Must stay declared after data, which it is built from: members are initialised in order of
    // declaration.
    std::string project = data + "/Grootste.OSW";
    ~Folders()
    {
        // With an error code, remove_all reports a failure there instead of throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
        std::filesystem::remove_all(data, ec);
    }
};

void BM_SaveLargestProject(benchmark::State& state)
{
    Folders f;
    TConstruction c;
    BuildLargestProject(c);
    for (auto _ : state)
        if (OswSaveProjectFile(c, f.project, f.work) != 0)
            state.SkipWithError("save failed");
    state.counters["bytes"] = double(std::filesystem::file_size(f.project));
}
BENCHMARK(BM_SaveLargestProject)->Unit(benchmark::kMillisecond);

// Builds the largest project into c and saves it to f.project once; false (the benchmark
// skipped) when that fails.
bool SaveLargestProjectOnce(benchmark::State& state, Folders& f, TConstruction& c)
{
    BuildLargestProject(c);
    if (OswSaveProjectFile(c, f.project, f.work) == 0)
        return true;
    state.SkipWithError("save failed");
    return false;
}

void BM_LoadLargestProject(benchmark::State& state)
{
    Folders f;
    TConstruction c;
    if (!SaveLargestProjectOnce(state, f, c))
        return;
    for (auto _ : state) {
        // A new model for each pass, so no load meets the data of the one before; making and
        // destroying it counts in the time.
        TConstruction fresh;
        if (OswLoadProjectFile(fresh, f.project, f.work) != 0)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadLargestProject)->Unit(benchmark::kMillisecond);

// The least a safe save and a load of the same bytes cost: write a new file, sync it, rename it
// over the old one, read it back.
bool PlainWriteSyncRenameRead(const std::vector<char>& bytes, const std::string& folder)
{
    // Both names lie in one folder, since rename cannot move a file to another file system.
    const std::string temp = folder + "/plain.tmp", target = folder + "/plain.OSW";
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        return false;
    // A short write counts as a failure. The sync comes before the rename, so that the final name
    // does not get data that is still unsynced.
    bool ok = ::write(out, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(out) == 0;
    // The close stands first so that the descriptor is released even after a failed write; the
    // rename runs only if everything before it succeeded.
    ok = ::close(out) == 0 && ok && std::rename(temp.c_str(), target.c_str()) == 0;
    std::vector<char> back(bytes.size());
    const int in = ::open(target.c_str(), O_RDONLY);
    if (in < 0)
        return false;
    ok = ::read(in, back.data(), back.size()) == ssize_t(back.size()) && ok;
    ::close(in);
    return ok;
}

void BM_SaveAndLoadAgainstPlainFile(benchmark::State& state)
{
    Folders f;
    TConstruction c;
    if (!SaveLargestProjectOnce(state, f, c))
        return;
    std::vector<char> bytes(std::filesystem::file_size(f.project));
    const int fd = ::open(f.project.c_str(), O_RDONLY);
    const bool read = fd >= 0 && ::read(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (fd >= 0)
        ::close(fd);
    if (!read) {
        state.SkipWithError("read failed");
        return;
    }
    MeasureAgainstBaseline(
        state, "save_load", "plain",
        [&] {
            TConstruction fresh;
            // The load runs only after a good save, and reads the file just written.
            return OswSaveProjectFile(c, f.project, f.work) == 0 && OswLoadProjectFile(fresh, f.project, f.work) == 0;
        },
        [&] { return PlainWriteSyncRenameRead(bytes, f.data); });
}
BENCHMARK(BM_SaveAndLoadAgainstPlainFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
