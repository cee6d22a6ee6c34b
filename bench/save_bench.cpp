// The save store's cost per save and per load, for a small and a large store, and the same work
// cut into its stages on the same bytes: XML, gzip, AES, base64 and the preferences commit (slot
// and pointer together) on the way out; base64, AES, gunzip and XML on the way in. Every line
// reports wall time (the commits wait for the disk), allocs/pass (operator new) and mallocs/pass
// (every C heap call, the libraries' included). The save pass also reports `codec`, the seconds
// of gzip + AES + base64 on its own bytes, `write`, the seconds of one durable commit of the same
// text, both measured before the run, `commits/pass`, and `ratio`, the pass over codec + write:
// the store aims for a pass of at most 1.2 times that floor.
//
// The preferences live in a fresh folder below the system temp folder (TMPDIR), so pointing
// TMPDIR at other storage measures the commit there.

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Settings.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/Base64.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SecureStorage.h"
#include "src/persistence/SerializationUtility.h"
#include "src/persistence/XmlUtility.h"
#include "src/persistence/ZipUtility.h"

// The C libraries behind the store (the XML DOM, zlib, OpenSSL, SQLite) take their memory from
// malloc, not operator new, so the allocation counter alone would not see them; glibc lets the
// executable stand in front of its malloc. The sanitizers need to see every block themselves.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define SAVE_BENCH_COUNTS_MALLOC 1
#else
#define SAVE_BENCH_COUNTS_MALLOC 0
#endif

namespace {
std::atomic<long long> mallocCalls{0};
}

#if SAVE_BENCH_COUNTS_MALLOC
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;

void* malloc(std::size_t size) noexcept {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept {
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}
}
#endif

namespace {

using Quillmere::AESEncryption;
using Quillmere::Bytes;
using Quillmere::SecureStorage;
using Clock = std::chrono::steady_clock;

constexpr const char* kMask = "QuillArena";
// One key in this many holds a handler's envelope (about 1 KB); the others are counters and
// flags, as the game's handlers and counters leave them.
constexpr int kEnvelopeEvery = 25;
// The key every measured save changes; a counter in every store size.
constexpr const char* kChangedKey = "key0";

#if defined(__GLIBC__)
// A game that has run for a while has freed large blocks, after which glibc keeps freed memory
// instead of handing the top of the heap back after every save. Fixing that state here makes
// every line start from it; left to itself, the small store's gzip costs twice as much when it
// happens to run before any large block was freed.
[[maybe_unused]] const bool kSteadyHeap = [] {
    return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1;
}();
#endif

// Heap allocations since the start: `news` through operator new, `mallocs` every malloc, calloc
// and realloc call from any library (operator new's own included), where they can be counted.
struct HeapCount {
    long long news = 0;
    long long mallocs = 0;

    static HeapCount Now() { return {bench::allocations.load(), mallocCalls.load()}; }
    HeapCount operator-(const HeapCount& other) const {
        return {news - other.news, mallocs - other.mallocs};
    }
    HeapCount& operator+=(const HeapCount& other) {
        news += other.news;
        mallocs += other.mallocs;
        return *this;
    }
};

// A service's state as BaseQuillService stores it: the base64 of this record's XML, inside the
// envelope whose own base64 becomes the store value.
struct ArenaProgress {
    int level = 0;
    int experience = 0;
    int coins = 0;
    std::string character;
    std::vector<int> bestScores;
    std::vector<std::string> unlockedArenas;
    QUILL_RECORD(ArenaProgress, level, experience, coins, character, bestScores, unlockedArenas)
};

std::string EnvelopeText(std::mt19937& random) {
    std::uniform_int_distribution<int> small(0, 99);
    std::uniform_int_distribution<int> score(100, 250000);
    ArenaProgress progress;
    progress.level = small(random);
    progress.experience = score(random);
    progress.coins = score(random);
    progress.character = "pilot_" + std::to_string(small(random));
    for (int i = 0; i < 10; ++i)
        progress.bestScores.push_back(score(random));
    for (int i = 0; i < 6; ++i)
        progress.unlockedArenas.push_back("arena_" + std::to_string(small(random)));
    Quillmere::SaveDataWrapper envelope;
    envelope.data = Quillmere::SerializationUtility::SerializeToBase64(progress, false, nullptr);
    envelope.version = 1;
    return Quillmere::SerializationUtility::SerializeToBase64(envelope, false, nullptr);
}

// Removing the folder closes the preferences first: the shared store would otherwise keep a
// connection to a file that no longer exists.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "save_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        engine::PlayerPrefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A saved store of `count` keys with fresh key material from a settings file, and the bytes of
// each stage of its current dictionary. Construction checks that the stages reproduce the
// store's own text and read back to the same dictionary, so every line measures the real work.
struct Fixture {
    TempFolder folder;
    SecureStorage store;
    std::size_t count = 0;
    // A copy: every Initialize replaces the store's own.
    AESEncryption::Transform key;
    Bytes xml;
    Bytes zipped;
    Bytes encrypted;
    std::string text;
    // The text after one more change: a write of it always changes the stored row.
    std::string changedText;

    explicit Fixture(int keys) : count(static_cast<std::size_t>(keys)) {
        engine::Application::SetPersistentDataPath(folder.path().string());
        const std::filesystem::path settingsFile = folder.path() / "settings.json";
        {
            std::ofstream out(settingsFile, std::ios::trunc);
            out << R"({"storage": {"key1": ")" << AESEncryption::GenerateKeyMaterial(kMask)
                << R"(", "key2": ")" << kMask << R"("}})";
            if (!out) throw std::runtime_error("cannot write " + settingsFile.string());
        }
        store = SecureStorage::FromSettings(Quillmere::Settings::Load(settingsFile));
        store.Initialize();
        if (!store.keystore || !store.keystore->encryption)
            throw std::runtime_error("the generated key material did not load");
        key = *store.keystore->encryption;

        std::mt19937 random(static_cast<std::mt19937::result_type>(keys));
        std::uniform_int_distribution<int> number(0, 5000);
        for (int i = 0; i < keys; ++i) {
            const std::string name = "key" + std::to_string(i);
            if (i % kEnvelopeEvery == kEnvelopeEvery / 3)
                store.SetString(name, EnvelopeText(random));
            else
                store.SetInt(name, i % 7 == 0 ? i % 2 : number(random));
        }
        // Both slots and the pointer exist, as in a game that has saved before.
        for (int i = 0; i < 2; ++i) {
            store.SetInt(kChangedKey, i);
            if (!store.Save(true)) throw std::runtime_error("the store did not save");
        }

        text = Encode(xml, zipped, encrypted);
        const std::string stored = Quillmere::SerializationUtility::SerializeToBase64(
            *store.data, store.compressed, &*store.keystore);
        if (text != stored) throw std::runtime_error("the stages do not give the store's text");
        if (Decode(text).size() != count)
            throw std::runtime_error("the stored text does not read back to the same store");

        SecureStorage::Dictionary changed = *store.data;
        changed.Set(kChangedKey, "-1");
        Bytes x, z, e;
        changedText = Encode(changed, x, z, e);
    }

    std::string Encode(Bytes& x, Bytes& z, Bytes& e) const { return Encode(*store.data, x, z, e); }

    std::string Encode(const SecureStorage::Dictionary& data, Bytes& x, Bytes& z, Bytes& e) const {
        Quillmere::XmlUtility::ObjectToXMLStream(data, x);
        z = x;
        Quillmere::ZipUtility::HandleCompression(true, z);
        e = AESEncryption::Encrypt(z, key);
        return Quillmere::ToStringBase64(e);
    }

    SecureStorage::Dictionary Decode(const std::string& from) const {
        Bytes plain;
        Quillmere::ZipUtility::UnzipBytes(
            plain, AESEncryption::Decrypt(Quillmere::FromStringBase64(from), &key));
        std::optional<SecureStorage::Dictionary> result;
        if (!Quillmere::XmlUtility::DeserializeXML(result, plain) || !result)
            throw std::runtime_error("the XML holds no dictionary");
        return *result;
    }

    // Mean seconds of gzip + AES + base64 on this store's bytes, the copy gzip works on left out,
    // after one untimed run that warms the caches.
    double CodecSeconds() const {
        return MeanSeconds([this] {
            Bytes z = xml;
            const auto start = Clock::now();
            Quillmere::ZipUtility::HandleCompression(true, z);
            const Bytes e = AESEncryption::Encrypt(z, key);
            const std::string t = Quillmere::ToStringBase64(e);
            const auto stop = Clock::now();
            benchmark::DoNotOptimize(t.data());
            return std::chrono::duration<double>(stop - start).count();
        });
    }

    // Mean seconds of one durable commit of a slot text of this store's size: the write no save
    // can do without. Alternates two texts so that every commit writes; the store's own slot is
    // left as it was.
    double WriteSeconds() const {
        const std::string scratch = store.preferenceKey + "_bench";
        bool changed = false;
        const double seconds = MeanSeconds([&] {
            changed = !changed;
            const auto start = Clock::now();
            engine::PlayerPrefs::SetString(scratch, changed ? changedText : text);
            if (!engine::PlayerPrefs::Save())
                throw std::runtime_error("the preferences did not commit");
            return std::chrono::duration<double>(Clock::now() - start).count();
        });
        engine::PlayerPrefs::DeleteKey(scratch);
        engine::PlayerPrefs::Save();
        return seconds;
    }

    template <typename Once>
    static double MeanSeconds(Once once) {
        constexpr int kMinRepetitions = 5;
        constexpr double kMinSeconds = 0.1;
        once();
        double total = 0;
        int repetitions = 0;
        while (repetitions < kMinRepetitions || total < kMinSeconds) {
            total += once();
            ++repetitions;
        }
        return total / repetitions;
    }
};

// Builds the fixture, or marks the benchmark as failed with the reason and returns false.
bool MakeFixture(benchmark::State& state, std::optional<Fixture>& fixture) {
    try {
        fixture.emplace(static_cast<int>(state.range(0)));
        return true;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
}

void ReportAllocations(benchmark::State& state, const HeapCount& made) {
    const double passes =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs/pass"] = static_cast<double>(made.news) / passes;
    if (SAVE_BENCH_COUNTS_MALLOC)
        state.counters["mallocs/pass"] = static_cast<double>(made.mallocs) / passes;
}

void BM_SavePass(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const double codec = fx->CodecSeconds();
    const double write = fx->WriteSeconds();
    int value = 0;
    const std::uint64_t commitsBefore = engine::PlayerPrefs::store().commits();
    const HeapCount before = HeapCount::Now();
    const auto start = Clock::now();
    for (auto _ : state) {
        fx->store.SetInt(kChangedKey, ++value);
        if (!fx->store.Save(true)) {
            state.SkipWithError("the store did not save");
            break;
        }
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    ReportAllocations(state, HeapCount::Now() - before);
    const double passes =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double pass = elapsed / passes;
    state.counters["codec"] = codec;
    state.counters["write"] = write;
    state.counters["commits/pass"] =
        static_cast<double>(engine::PlayerPrefs::store().commits() - commitsBefore) / passes;
    state.counters["ratio"] = pass / (codec + write);
    state.counters["stored"] = static_cast<double>(fx->text.size());
}

void BM_SaveXml(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const HeapCount before = HeapCount::Now();
    for (auto _ : state) {
        Bytes xml;
        Quillmere::XmlUtility::ObjectToXMLStream(*fx->store.data, xml);
        benchmark::DoNotOptimize(xml.data());
    }
    ReportAllocations(state, HeapCount::Now() - before);
}

void BM_SaveGzip(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    HeapCount allocations;
    for (auto _ : state) {
        state.PauseTiming();
        Bytes stream = fx->xml;
        state.ResumeTiming();
        const HeapCount before = HeapCount::Now();
        Quillmere::ZipUtility::HandleCompression(true, stream);
        allocations += HeapCount::Now() - before;
        benchmark::DoNotOptimize(stream.data());
    }
    ReportAllocations(state, allocations);
}

void BM_SaveAes(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const HeapCount before = HeapCount::Now();
    for (auto _ : state) {
        const Bytes encrypted = AESEncryption::Encrypt(fx->zipped, fx->key);
        benchmark::DoNotOptimize(encrypted.data());
    }
    ReportAllocations(state, HeapCount::Now() - before);
}

void BM_SaveBase64(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const HeapCount before = HeapCount::Now();
    for (auto _ : state) {
        const std::string text = Quillmere::ToStringBase64(fx->encrypted);
        benchmark::DoNotOptimize(text.data());
    }
    ReportAllocations(state, HeapCount::Now() - before);
}

// One slot row and the pointer replaced and committed together, as a save writes them,
// alternating two texts so each commit writes.
void BM_SaveWriteCommit(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const std::string slot = fx->store.PreferenceKey();
    const std::string pointer = fx->store.preferenceKey + std::string(SecureStorage::SLOT_KEY);
    int slotNumber = engine::PlayerPrefs::GetInt(pointer, 0);
    bool changed = false;
    const HeapCount before = HeapCount::Now();
    for (auto _ : state) {
        changed = !changed;
        slotNumber = 1 - slotNumber;
        engine::PlayerPrefs::SetString(slot, changed ? fx->changedText : fx->text);
        engine::PlayerPrefs::SetInt(pointer, slotNumber);
        if (!engine::PlayerPrefs::Save()) {
            state.SkipWithError("the preferences did not commit");
            break;
        }
    }
    ReportAllocations(state, HeapCount::Now() - before);
}

void BM_LoadPass(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const HeapCount before = HeapCount::Now();
    for (auto _ : state)
        fx->store.Initialize();
    ReportAllocations(state, HeapCount::Now() - before);
    if (fx->store.data->size() != fx->count) state.SkipWithError("the load lost keys");
}

void BM_LoadBase64(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const HeapCount before = HeapCount::Now();
    for (auto _ : state) {
        const Bytes bytes = Quillmere::FromStringBase64(fx->text);
        benchmark::DoNotOptimize(bytes.data());
    }
    ReportAllocations(state, HeapCount::Now() - before);
}

void BM_LoadAes(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const HeapCount before = HeapCount::Now();
    for (auto _ : state) {
        const Bytes plain = AESEncryption::Decrypt(fx->encrypted, &fx->key);
        benchmark::DoNotOptimize(plain.data());
    }
    ReportAllocations(state, HeapCount::Now() - before);
}

void BM_LoadGunzip(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const HeapCount before = HeapCount::Now();
    for (auto _ : state) {
        Bytes plain;
        Quillmere::ZipUtility::HandleDecompression(true, fx->zipped, plain);
        benchmark::DoNotOptimize(plain.data());
    }
    ReportAllocations(state, HeapCount::Now() - before);
}

void BM_LoadXml(benchmark::State& state) {
    std::optional<Fixture> fx;
    if (!MakeFixture(state, fx)) return;
    const HeapCount before = HeapCount::Now();
    for (auto _ : state) {
        std::optional<SecureStorage::Dictionary> data;
        Quillmere::XmlUtility::DeserializeXML(data, fx->xml);
        benchmark::DoNotOptimize(data);
    }
    ReportAllocations(state, HeapCount::Now() - before);
}

void StoreSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(50)->Arg(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_SavePass)->Apply(StoreSizes);
BENCHMARK(BM_SaveXml)->Apply(StoreSizes);
BENCHMARK(BM_SaveGzip)->Apply(StoreSizes);
BENCHMARK(BM_SaveAes)->Apply(StoreSizes);
BENCHMARK(BM_SaveBase64)->Apply(StoreSizes);
BENCHMARK(BM_SaveWriteCommit)->Apply(StoreSizes);
BENCHMARK(BM_LoadPass)->Apply(StoreSizes);
BENCHMARK(BM_LoadBase64)->Apply(StoreSizes);
BENCHMARK(BM_LoadAes)->Apply(StoreSizes);
BENCHMARK(BM_LoadGunzip)->Apply(StoreSizes);
BENCHMARK(BM_LoadXml)->Apply(StoreSizes);

}  // namespace

BENCHMARK_MAIN();
