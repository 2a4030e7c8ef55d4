// The profile on disk: the save a level's end asks for (the JSON written and one SQLite commit)
// and the load at boot (the store's file opened and read, then the profile parsed). The profile
// is the one a booted game holds after its start sequence, plus some play: a hundred tanks'
// worth of lists would be unusual, so it is measured as a player's profile really is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "Manager/Data/ManagerUserData.h"
#include "SubModule/UserDataJson.h"
#include "bench_support.h"
#include "engine/Storage/KeyValueStore.h"
#include "game_bench_support.h"

namespace {

std::filesystem::path BenchDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("ironbrick-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

ManagerUserData* BootedProfile(bench::BootedGame& game) {
    game.RunUntil(
        [] {
            return ServiceLocator::ServiceAvailable<ManagerUserData>() &&
                   ServiceLocator::GetService<ManagerUserData>()->tmpData.ready;
        },
        600);
    if (!ServiceLocator::ServiceAvailable<ManagerUserData>()) return nullptr;
    ManagerUserData* profile = ServiceLocator::GetService<ManagerUserData>();
    // Some play: ten levels won, a few items held.
    profile->SetLevel(10, EGameType::Classic);
    for (Items item : {Items::Gold, Items::RedGem}) profile->SetBalance(item, 1234);
    return profile;
}

void BM_ProfileSave(benchmark::State& state) {
    const auto dir = BenchDataDir("save");
    {
        bench::BootedGame game(dir);
        ManagerUserData* profile = BootedProfile(game);
        if (!profile) {
            state.SkipWithError("no profile service");
            return;
        }
        int32_t gold = 0;
        const long long before = bench::Allocations();
        for (auto _ : state) {
            // A real change each time, or the store would have nothing to write.
            profile->data.currencyData.front().balance = ++gold;
            profile->Save();
        }
        state.counters["allocs_per_save"] =
            static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
        state.counters["json_bytes"] = static_cast<double>(UserDataToJson(profile->data).size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
    const auto dir = BenchDataDir("load");
    {
        bench::BootedGame game(dir);
        ManagerUserData* profile = BootedProfile(game);
        if (!profile) {
            state.SkipWithError("no profile service");
            return;
        }
        profile->Save();
        const auto file = game.eng->store().Path();
        for (auto _ : state) {
            // What boot does: the file opened and read whole, then the profile parsed.
            engine::KeyValueStore store;
            store.Open(file);
            auto data = UserDataFromJson(store.GetString(ManagerUserData::kProfileKey));
            benchmark::DoNotOptimize(data);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
