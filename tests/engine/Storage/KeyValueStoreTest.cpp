/*
 * Drives a KeyValueStore against real SQLite files and checks what lands on disk, what stays in
 * memory and what gets logged. The usual path is to open, set, save and let the store go out of
 * scope, then open the same path with a second store, whose answers can come from the file alone.
 * RawDb and the byte helpers step round the store to inspect or damage the file between those
 * steps, so the order of scopes matters: a connection has to be closed before the file's bytes are
 * read or replaced. The later tests feed Open a table of bad files, and the last one kills a
 * forked child in the middle of its Saves and checks that the file holds one whole generation.
 */
#include "engine/Storage/KeyValueStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/Core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;

// Each test gets its own folder under the system temp folder, removed afterwards.
class KeyValueStoreTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the counter separates
    // tests within one process: the third test of process 500 gets ironbrick-kv-500-3. Process ids
    // are reused, so a folder left by an earlier run is cleared first. The database file itself is
    // not created here.
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() / fmt::format("ironbrick-kv-{}-{}", ::getpid(), ++counter);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override {
        // With an error code remove_all reports a failed clean-up there instead of throwing out of
        // TearDown; the result is ignored, so leftovers do not fail a test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path file_;
};

// Direct access to the file, to look at it or damage it behind the store's back.
class RawDb {
public:
    // sqlite3_open creates a missing database, which lets the bad-file cases build one from
    // nothing. EXPECT is used because ASSERT returns from the function, which a constructor does
    // not allow.
    explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.string().c_str(), &db_), SQLITE_OK); }
    // Closing the last connection to a database in WAL mode also moves its log into the main file,
    // so the moment a RawDb dies can change what is on disk.
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same handle a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs several statements separated by semicolons, stopping at the first that fails. SQLite
    // allocates the error text, so it is released here after the message has been built; freeing
    // null does nothing.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error != nullptr ? error : "");
        sqlite3_free(error);
    }
    // The first column of the first row, "<null>" or "<no row>".
    std::string Text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        // A query that does not compile returns SQLite's message as the result, so a failed
        // comparison in a test prints the reason.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
        std::string out = "<no row>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // Numbers are converted to text by SQLite, which is why callers compare count(*) with
            // "2". The pointer dies with the statement, so the text is copied into out before the
            // finalize below.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out = text != nullptr ? text : "<null>";
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream is flushed and closed on return, so the bytes are there
// for whoever opens the file next.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The same seed gives the same bytes on each run, as the mt19937 sequence is fixed by the C++
// standard, so a failing case can be repeated.
std::string RandomBytes(size_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Both texts have to occur in one line of exactly this level; finding them spread over two lines
// does not count.
bool AnyLineContains(const LogCapture& log, LogLevel level, const std::string& a, const std::string& b = "") {
    for (const auto& line : log.Lines()) {
        if (line.level == level && line.text.find(a) != std::string::npos && line.text.find(b) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// += appends to the file name without a separator, where / would start a new path element:
// prefs.db with .corrupt-1 becomes prefs.db.corrupt-1 in the same folder.
fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// ---------------------------------------------------------------------------------------------
// Values across close and reopen

using Value = std::variant<int32_t, float, std::string>;
// The alternative held by the variant decides which setter and getter are used, so it stands for
// the stored type as well as the value.
struct Entry {
    std::string key;
    Value value;
};

// Values that a careless conversion would lose: range limits, the sign of zero, a denormal, and a
// NaN, which SQLite turns into NULL when bound as a plain double. The 100000 character string is
// larger than any SQLite page, so it has to spill over several. Keys must be distinct, because
// callers write the whole list before checking it.
std::vector<Entry> RoundTripEntries() {
    return {
        {"int.zero", int32_t{0}},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.negative", int32_t{-42}},
        {"float.fraction", 0.1f},
        {"float.negativeZero", -0.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.minusInfinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.utf8", std::string("Xin chào — مرحبا — สวัสดี — नमस्ते — 你好 — \xF0\x9F\x9B\xA1")},
        {"string.long", std::string(100000, 'x')},
        {"string.lines", std::string("line one\nline two\r\n\ttabbed")},
        {"", std::string("the empty key is a key like any other")},
        {"ключ с пробелами", int32_t{7}},
        {"玩家.音量", 0.75f},
    };
}

// Checks the store holds exactly the entry's value and type.
void ExpectHolds(const KeyValueStore& store, const Entry& e) {
    SCOPED_TRACE("key \"" + e.key + "\"");
    // A missing key ends the checks for this entry only: ASSERT returns from this helper and the
    // caller goes on with the next one.
    ASSERT_TRUE(store.HasKey(e.key));
    if (const auto* i = std::get_if<int32_t>(&e.value)) {
        // The default must differ from the expected value, or a failed look-up would pass: a
        // stored 1 is asked for with default 2, any other number with default 1.
        EXPECT_EQ(store.GetInt(e.key, *i == 1 ? 2 : 1), *i);
    } else if (const auto* f = std::get_if<float>(&e.value)) {
        float got = store.GetFloat(e.key, 1234.5f);
        // NaN is unequal even to itself, so it is tested by kind; its exact bits are left open.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got)) << got;
        } else {
            // Bits, so that -0 and denormals are really kept.
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*f)) << got << " vs " << *f;
        }
    } else {
        const auto& s = std::get<std::string>(e.value);
        // Appending a character makes the default differ from s whatever s is.
        EXPECT_EQ(store.GetString(e.key, s + "?"), s);
    }
}

// Picks the setter from the held alternative, the counterpart of ExpectHolds, so one table of
// entries can drive both writing and checking.
void Set(KeyValueStore& store, const Entry& e) {
    if (const auto* i = std::get_if<int32_t>(&e.value)) {
        store.SetInt(e.key, *i);
    } else if (const auto* f = std::get_if<float>(&e.value)) {
        store.SetFloat(e.key, *f);
    } else {
        store.SetString(e.key, std::get<std::string>(e.value));
    }
}

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsAcrossReopen) {
    const auto entries = RoundTripEntries();
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.Path(), file_);
        for (const auto& e : entries) Set(store, e);
        // Checked after the whole list has been set, so a key that overwrote another would show up
        // here, before the disk is involved.
        for (const auto& e : entries) ExpectHolds(store, e);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    // Capturing starts before Open, so a complaint made while loading is caught too.
    LogCapture log;
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
    for (const auto& e : entries) ExpectHolds(reopened, e);
}

TEST_F(KeyValueStoreTest, SqlLookingKeysAndValuesStayPlainText) {
    const std::vector<Entry> tricky = {
        {"x' OR '1'='1", std::string("'); DROP TABLE kv; --")},
        {"name\"; DELETE FROM kv; --", std::string("O'Brien said \"hi\"; -- not a comment")},
        {"?1 ?2 :key @value $type", int32_t{5}},
        {"%s %d {} \\", 2.5f},
    };
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        // An ordinary row that would vanish if one of the texts below were run as SQL.
        store.SetInt("bystander", 1);
        for (const auto& e : tricky) Set(store, e);
        ASSERT_TRUE(store.Save());
    }
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        for (const auto& e : tricky) ExpectHolds(store, e);
        // A key spliced into SQL would make this delete every row.
        store.DeleteKey("x' OR '1'='1");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(store.HasKey("x' OR '1'='1"));
    EXPECT_EQ(store.GetInt("bystander"), 1);
    // Starts at 1 because entry 0 is the key deleted above.
    for (size_t i = 1; i < tricky.size(); ++i) ExpectHolds(store, tricky[i]);
}

TEST_F(KeyValueStoreTest, MissingKeysGiveTheDefault) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("deleted", 3);
    ASSERT_TRUE(store.Save());
    // Not saved, so the row is still in the file; the getters have to answer from the pending
    // state in memory.
    store.DeleteKey("deleted");
    for (const std::string key : {"never.set", "deleted"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_EQ(store.GetInt(key), 0);
        EXPECT_EQ(store.GetInt(key, -9), -9);
        EXPECT_EQ(store.GetFloat(key), 0.f);
        EXPECT_EQ(store.GetFloat(key, 1.5f), 1.5f);
        EXPECT_EQ(store.GetString(key), "");
        EXPECT_EQ(store.GetString(key, "fallback"), "fallback");
    }
}

TEST_F(KeyValueStoreTest, GetterOfAnotherTypeGivesTheDefault) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("int", 7);
        store.SetFloat("float", 2.5f);
        store.SetString("string", "7");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    // Only the getter matching the stored type sees the value; no conversion in any direction.
    struct Row {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asString;
    };
    // A column holds the stored value where the getter fits the type and the passed default
    // elsewhere. The string "7" would convert cleanly to a number, yet GetInt must still give -1.
    const Row rows[] = {
        {"int", 7, -1.f, "default"},
        {"float", -1, 2.5f, "default"},
        {"string", -1, -1.f, "7"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // HasKey does not depend on the type, so it can be true while two of the three getters
        // return their default.
        EXPECT_TRUE(store.HasKey(r.key));
        EXPECT_EQ(store.GetInt(r.key, -1), r.asInt);
        EXPECT_EQ(store.GetFloat(r.key, -1.f), r.asFloat);
        EXPECT_EQ(store.GetString(r.key, "default"), r.asString);
    }
}

TEST_F(KeyValueStoreTest, SettingAnotherTypeReplacesTheType) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("k", 1);
        // Saved in between so that the second Save has to change the type of a row already in the
        // file, not just of a pending value.
        ASSERT_TRUE(store.Save());
        store.SetString("k", "one");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetString("k"), "one");
    EXPECT_EQ(store.GetInt("k", -1), -1);
}

TEST_F(KeyValueStoreTest, DeletesArePersistedBySave) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        // Puts b on disk first; otherwise the delete could be met by simply not writing it.
        ASSERT_TRUE(store.Save());
        store.DeleteKey("b");
        ASSERT_TRUE(store.Save());
    }
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 3);
        // Keys set after DeleteAll in the same Save must survive it.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("c", 30);
        store.SetInt("after", 4);
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("c"), 30);
    EXPECT_EQ(store.GetInt("after"), 4);
    // Counts rows in the file itself: c and after make 2, and a surviving a would make it 3. The
    // temporary connection closes at the end of the statement.
    EXPECT_EQ(RawDb(file_).Text("SELECT count(*) FROM kv"), "2");
}

TEST_F(KeyValueStoreTest, ChangesWithoutSaveAreNotOnDisk) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("kept", 1);
        store.SetString("doomed", "here");
        ASSERT_TRUE(store.Save());
        store.SetInt("kept", 2);
        store.SetInt("added", 3);
        store.DeleteKey("doomed");
        EXPECT_EQ(store.GetInt("kept"), 2);  // seen at once in memory
        EXPECT_TRUE(store.HasUnsavedChanges());
    }  // closed without Save
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_FALSE(store.HasKey("added"));
        EXPECT_EQ(store.GetString("doomed"), "here");
        // Also dropped at the end of the scope without a Save, so the last store must still find
        // kept with its saved value 1.
        store.DeleteAll();
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("kept"), 1);
}

TEST_F(KeyValueStoreTest, UnsavedChangesAreTrackedPerEffectiveChange) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    // One action and the state of the unsaved flag expected right after it.
    struct Step {
        const char* what;
        std::function<void(KeyValueStore&)> action;
        bool unsavedAfter;
    };
    // The steps share one store and build on each other, so their order matters: setting the same
    // value counts as no change only because the Save before it cleared the flag, and the last
    // delete finds nothing because the one before emptied the store.
    const Step steps[] = {
        {"fresh store", [](KeyValueStore&) {}, false},
        {"set", [](KeyValueStore& s) { s.SetInt("a", 1); }, true},
        {"save", [](KeyValueStore& s) { EXPECT_TRUE(s.Save()); }, false},
        {"set the same value", [](KeyValueStore& s) { s.SetInt("a", 1); }, false},
        {"same number as another type", [](KeyValueStore& s) { s.SetFloat("a", 1.f); }, true},
        {"save", [](KeyValueStore& s) { EXPECT_TRUE(s.Save()); }, false},
        {"zero over minus zero",
         [](KeyValueStore& s) {
             s.SetFloat("z", -0.f);
             // Saving the minus zero first clears the flag, so the result of this step comes from
             // the next line alone. The two zeros compare equal with ==, so the change is visible
             // only if their bits or signs are compared.
             s.Save();
             s.SetFloat("z", 0.f);
         },
         true},
        {"save", [](KeyValueStore& s) { EXPECT_TRUE(s.Save()); }, false},
        {"delete a missing key", [](KeyValueStore& s) { s.DeleteKey("missing"); }, false},
        {"delete all", [](KeyValueStore& s) { s.DeleteAll(); }, true},
        {"save", [](KeyValueStore& s) { EXPECT_TRUE(s.Save()); }, false},
        {"delete all when empty", [](KeyValueStore& s) { s.DeleteAll(); }, false},
    };
    for (const auto& step : steps) {
        step.action(store);
        EXPECT_EQ(store.HasUnsavedChanges(), step.unsavedAfter) << "after: " << step.what;
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    // The DeleteAll step was followed by a Save, so a and z must be gone from the file as well.
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("z"));
}

TEST_F(KeyValueStoreTest, FailedSaveWritesNothingAndCanBeRetried) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());

    // The last row of the next Save is refused, after the earlier ones went in.
    RawDb raw(file_);
    // RAISE(ABORT) makes the insert of zzz fail inside SQLite, which gives a Save that starts
    // normally and breaks part of the way through.
    raw.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'zzz' "
        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    store.SetInt("a", 10);
    store.DeleteKey("b");
    store.SetInt("zzz", 3);
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        // The line has to name the file and carry SQLite's own reason, so that one log entry is
        // enough to find the cause.
        EXPECT_TRUE(AnyLineContains(log, LogLevel::Error, file_.string(), "refused by the test"))
            << fmt::format("{}", fmt::join(log.Texts(), "\n"));
    }
    EXPECT_TRUE(store.HasUnsavedChanges());
    // A failed Save leaves the values in memory as they were set, including the pending delete of
    // b.
    EXPECT_EQ(store.GetInt("a"), 10);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("zzz"), 3);
    // The file still shows the state of the first Save: a is 1, not 10, and b is present. Anything
    // else would mean that part of the failed Save stayed.
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'a'"), "1");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'b'"), "2");

    // With the trigger gone, the same store saves again without a new Set, so the earlier changes
    // must still have been pending.
    raw.Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    EXPECT_EQ(reopened.GetInt("a"), 10);
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_EQ(reopened.GetInt("zzz"), 3);
}

// The after-save hook (the browser copies the folder to lasting storage there) hears of every
// Save that reached the file, and of nothing else: a copy started after a failed write or a
// write that never happened would report a save that is not there.
TEST_F(KeyValueStoreTest, OnSavedHearsOnlySavesThatReachedTheFile) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    int heard = 0;
    store.onSaved = [&] { ++heard; };

    // Succeeds because there is nothing to do, yet the hook stays silent: a true result alone does
    // not mean the file was written.
    EXPECT_TRUE(store.Save());  // nothing to write
    EXPECT_EQ(heard, 0);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(heard, 1);

    RawDb raw(file_);
    // Without a WHEN clause the trigger refuses any insert into kv, whatever the key.
    raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    store.SetInt("b", 2);
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(heard, 1);
    raw.Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(heard, 2);

    // Has no file, so its Save returns true without writing, and the count must stay at 2.
    KeyValueStore memory;
    memory.onSaved = [&] { ++heard; };
    memory.SetInt("c", 3);
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(heard, 2);
}

// ---------------------------------------------------------------------------------------------
// Opening

TEST_F(KeyValueStoreTest, OpenCreatesMissingFolders) {
    // Neither a nor b exists yet. SQLite creates a missing file but not the folders above it, so
    // Open has to make them.
    const fs::path nested = dir_ / "a" / "b" / "prefs.db";
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(nested));
        store.SetInt("x", 1);
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(nested));
    EXPECT_EQ(store.GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, WithoutAFileTheStoreWorksInMemory) {
    // A plain file where the folder should be: nothing can be created below it.
    WriteBytes(dir_ / "blocker", "not a folder");
    const fs::path impossible = dir_ / "blocker" / "prefs.db";

    // Two ways to be without a file: one store has not been opened, the other tried and failed.
    // They behave alike for reads, sets and deletes, and differ in what Save may claim.
    KeyValueStore fresh;
    KeyValueStore failed;
    LogCapture log;
    EXPECT_FALSE(failed.Open(impossible));
    EXPECT_TRUE(AnyLineContains(log, LogLevel::Error, impossible.string()));
    for (KeyValueStore* store : {&fresh, &failed}) {
        EXPECT_TRUE(store->Path().empty());
        store->SetInt("i", 1);
        store->SetString("s", "text");
        EXPECT_EQ(store->GetInt("i"), 1);
        EXPECT_EQ(store->GetString("s"), "text");
        // A store without a file has nothing to write; one whose file failed has not saved, and
        // must not say it did: its changes wait for a file that works.
        const bool inMemoryOnly = store == &fresh;
        EXPECT_EQ(store->Save(), inMemoryOnly);
        EXPECT_EQ(store->HasUnsavedChanges(), !inMemoryOnly);
        // Read after the Save above: the store whose file failed has a reason to show, the one in
        // memory has none.
        EXPECT_EQ(store->WriteProblem().empty(), inMemoryOnly);
        EXPECT_EQ(store->GetInt("i"), 1);
        store->DeleteKey("i");
        EXPECT_FALSE(store->HasKey("i"));
    }
}

TEST_F(KeyValueStoreTest, ZeroLengthFileIsAnEmptyStore) {
    // What a kill during the very first Open can leave: nothing to keep, nothing to warn about.
    WriteBytes(file_, "");
    // Covers both Opens below, so neither the empty file nor the one made from it may cause a log
    // line.
    LogCapture log;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("x", 1);
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("x"), 1);
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".corrupt-1")));
}

// A file this SQLite may read but not write (its header asks for a newer writer): its values
// are kept, the file goes aside, and the next Save puts them into a fresh file with the new ones.
TEST_F(KeyValueStoreTest, ReadableButUnwritableFileKeepsItsValuesInAFreshFile) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetString("data", "profile");
        store.SetInt("level", 7);
        ASSERT_TRUE(store.Save());
    }
    {
        // Rolled back to a plain journal so the header is all there is, then byte 18 raised.
        RawDb db(file_);
        // Leaving WAL mode brings the content of the log into the main file. The scope then closes
        // the connection, so the bytes read next are the complete database.
        db.Exec("PRAGMA journal_mode=DELETE");
    }
    std::string bytes = ReadBytes(file_);
    ASSERT_GT(bytes.size(), 20u);
    // Byte 18 of the SQLite header is the version needed for writing, 1 for a plain journal and 2
    // for WAL. A 3 makes SQLite treat the file as read-only, while the read version in byte 19 is
    // unchanged, so the rows can still be loaded.
    bytes[18] = 3;
    WriteBytes(file_, bytes);

    LogCapture log;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.GetString("data"), "profile");
        EXPECT_EQ(store.GetInt("level"), 7);
        store.SetString("new", "kept");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(AnyLineContains(log, LogLevel::Warning, WithSuffix(file_, ".corrupt-1").string()));
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".corrupt-1")), bytes) << "the unwritable file is kept as it was";
    // data and level were not set again by the store that moved the file, so finding them here
    // shows that its Save wrote the loaded values as well as the new one.
    KeyValueStore again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetString("data"), "profile");
    EXPECT_EQ(again.GetInt("level"), 7);
    EXPECT_EQ(again.GetString("new"), "kept");
}

// A real store with enough rows to span several pages.
void WriteRealStore(const fs::path& file) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    // 300 values of 100 characters are 30000 bytes, more than seven pages of 4096. The padded
    // numbers make text order match number order, and the bad-file cases rely on key007 and key150
    // being there.
    for (int i = 0; i < 300; ++i)
        store.SetString(fmt::format("key{:03}", i), std::string(100, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(store.Save());
}

// make builds the bad file at the given path. It is a plain function pointer, so the lambdas in
// the table cannot capture anything.
struct BadFileCase {
    const char* name;
    void (*make)(const fs::path& file);
};

// GoogleTest finds this by argument-dependent look-up, so it has to stay in the namespace of
// BadFileCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// The cases go from content that is not SQLite, through damaged databases, to sound databases with
// a foreign layout, version or row, and end with a folder in the file's place. They share one
// expected outcome, so a new case needs just an entry here.
const BadFileCase kBadFiles[] = {
    {"TextFile", [](const fs::path& f) { WriteBytes(f, "volume=0.5\nplayer=Ann\n"); }},
    {"RandomBytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192, 1)); }},
    {"TruncatedDatabase",
     [](const fs::path& f) {
         WriteRealStore(f);
         // The header still describes the full number of pages, of which half are now gone.
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"DamagedPage",
     [](const fs::path& f) {
         WriteRealStore(f);
         std::string bytes = ReadBytes(f);
         ASSERT_GE(bytes.size(), 3u * 4096u);
         // Overwrites bytes 4096 to 8191 with as many others, so the size and the header at the
         // start stay intact and the damage lies deeper in.
         bytes.replace(4096, 4096, RandomBytes(4096, 2));
         WriteBytes(f, bytes);
     }},
    {"KeyOutOfOrder",
     // One flipped byte in a stored key: every row still reads, only the integrity check sees
     // that the tree is no longer sorted (and look-ups would miss).
     [](const fs::path& f) {
         WriteRealStore(f);
         std::string bytes = ReadBytes(f);
         size_t at = bytes.find("key150");
         ASSERT_NE(at, std::string::npos);
         // Offset 3 is the first digit, so key150 becomes key050 while keeping its place between
         // key149 and key151.
         bytes[at + 3] = '0';
         WriteBytes(f, bytes);
     }},
    {"HeaderOnly",
     [](const fs::path& f) {
         WriteRealStore(f);
         // Shorter than SQLite's 100-byte header, though the file still begins with the usual
         // signature.
         fs::resize_file(f, 60);
     }},
    {"ForeignDatabase",
     [](const fs::path& f) {
         RawDb raw(f);
         raw.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 10)");
     }},
    {"OtherTableLayout",
     [](const fs::path& f) {
         RawDb raw(f);
         // The table has the expected name but no type column, so a check for the name alone would
         // accept it.
         raw.Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value); INSERT INTO kv VALUES('a', 1); PRAGMA user_version=1");
     }},
    {"NewerFormatVersion",
     [](const fs::path& f) {
         WriteRealStore(f);
         // The rows stay well formed; the version number is the one thing that differs. The
         // temporary closes its connection at the end of the statement, before the store opens the
         // file.
         RawDb(f).Exec("PRAGMA user_version=2");
     }},
    {"UnknownValueType",
     [](const fs::path& f) {
         WriteRealStore(f);
         // One row in 300 is enough for the whole file to be set aside, instead of being loaded
         // without that row.
         RawDb(f).Exec("UPDATE kv SET type = 9 WHERE key = 'key007'");
     }},
    {"ValueNotMatchingItsType",
     [](const fs::path& f) {
         WriteRealStore(f);
         // key007 was stored as a string, and now a blob stands under the unchanged string type.
         RawDb(f).Exec("UPDATE kv SET value = x'00ff' WHERE key = 'key007'");
     }},
    {"IntegerOutOfRange",
     [](const fs::path& f) {
         WriteRealStore(f);
         // 4294967296 is 2 to the power of 32. Cut to 32 bits it would be 0, which looks like a
         // proper value, so the range has to be checked before narrowing.
         RawDb(f).Exec("UPDATE kv SET value = 4294967296, type = 1 WHERE key = 'key007'");
     }},
    {"Folder",
     [](const fs::path& f) {
         fs::create_directories(f);
         WriteBytes(f / "inside.txt", "someone's file");
     }},
};

// Takes the folder and paths from the plain fixture and adds GetParam. WithParamInterface is used
// because the base already derives from Test, which TestWithParam would bring in a second time.
class KeyValueStoreBadFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(KeyValueStoreBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(file_);
    // An ASSERT inside make returns from that lambda only, so a case that could not be built has
    // to be stopped here.
    ASSERT_FALSE(HasFailure());
    const bool isFolder = fs::is_directory(file_);
    // Read before Open, because Open moves the file away. A folder has no bytes of its own and is
    // checked through the file inside it.
    const std::string original = isFolder ? std::string() : ReadBytes(file_);
    const fs::path aside = WithSuffix(file_, ".corrupt-1");
    {
        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_TRUE(AnyLineContains(log, LogLevel::Warning, file_.string(), aside.string()))
            << fmt::format("{}", fmt::join(log.Texts(), "\n"));
        EXPECT_EQ(store.Path(), file_);
        // key007 comes from WriteRealStore and a from the OtherTableLayout case; nothing of a
        // rejected file may show up in the new store, even where most rows were readable.
        EXPECT_FALSE(store.HasKey("key007"));
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
    }
    // The bad file is kept untouched for whoever wants to look at it.
    ASSERT_TRUE(fs::exists(aside));
    if (isFolder) {
        EXPECT_EQ(ReadBytes(aside / "inside.txt"), "someone's file");
    } else {
        EXPECT_EQ(ReadBytes(aside), original);
    }

    // The second Open must be silent, which shows that the file put in place of the bad one is
    // itself accepted.
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
    EXPECT_EQ(store.GetInt("fresh"), 1);
}

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, EachBadFileGetsItsOwnAsideName) {
    for (int round = 1; round <= 3; ++round) {
        WriteBytes(file_, fmt::format("bad file number {}", round));
        // A log left from the round before would belong to the database that was just overwritten.
        // Removing a file that is not there is no error.
        fs::remove(WithSuffix(file_, "-wal"));
        fs::remove(WithSuffix(file_, "-shm"));
        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_TRUE(
            AnyLineContains(log, LogLevel::Warning, WithSuffix(file_, fmt::format(".corrupt-{}", round)).string()));
    }
    // Checked after the last round, so an aside file overwritten by a later one would be noticed:
    // round 2 finds .corrupt-1 taken and must use .corrupt-2.
    for (int round = 1; round <= 3; ++round) {
        EXPECT_EQ(ReadBytes(WithSuffix(file_, fmt::format(".corrupt-{}", round))),
                  fmt::format("bad file number {}", round));
    }
}

TEST_F(KeyValueStoreTest, JournalOfABadFileGoesAsideWithIt) {
    // A file from a newer format, left by a crash with its last commits still in the log: the
    // aside copy is only whole with its log, and the log must not leak into the fresh file.
    const fs::path crashed = dir_ / "crashed.db";
    {
        RawDb raw(crashed);
        // With automatic checkpoints off, the table and the ghost row stay in the -wal file and
        // the main file does not have them yet.
        raw.Exec(
            "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, type INTEGER NOT NULL) WITHOUT ROWID;"
            "PRAGMA user_version=2; INSERT INTO kv VALUES('ghost', 'boo', 3)");
        // Copied while still open, as a killed process leaves them.
        fs::copy_file(crashed, file_);
        // Closing raw folds the log into crashed.db and leaves these copies alone, which is why
        // the work is done under another name. The -shm file is not needed, as SQLite rebuilds it
        // from the log.
        fs::copy_file(WithSuffix(crashed, "-wal"), WithSuffix(file_, "-wal"));
    }
    {
        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_TRUE(AnyLineContains(log, LogLevel::Warning, WithSuffix(file_, ".corrupt-1").string()));
        EXPECT_FALSE(store.HasKey("ghost"));
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    EXPECT_FALSE(reopened.HasKey("ghost"));
    EXPECT_EQ(reopened.GetInt("fresh"), 1);

    // SQLite looks for a log named after the database plus -wal, so the log must be renamed to
    // match the aside file. Only then does the query below find the ghost row; without the log the
    // table itself would be missing.
    ASSERT_TRUE(fs::exists(WithSuffix(file_, ".corrupt-1-wal")));
    RawDb aside(WithSuffix(file_, ".corrupt-1"));
    EXPECT_EQ(aside.Text("SELECT value FROM kv WHERE key = 'ghost'"), "boo");
}

// ---------------------------------------------------------------------------------------------
// Kill -9 during Save

constexpr int kGenerationKeys = 200;

// Gives gen.000 to gen.199. Key 0 also serves as the marker from which the current generation is
// read.
std::string GenerationKey(int i) { return fmt::format("gen.{:03}", i); }
// A text of a size that changes with the generation, so Saves also grow and shrink overflow pages.
std::string GenerationText(int32_t generation) {
    // Generation 8 gives 500 + 1 * 900 = 1400 characters of 'i'. Lengths run from 500 to 5900 and
    // drop back after seven generations; neighbours differ in both length and letter, so a stale
    // text cannot pass for the current one.
    return std::string(500 + static_cast<size_t>(generation % 7) * 900, static_cast<char>('a' + generation % 26));
}

// Saves generation after generation until killed; reports each committed generation on the pipe.
[[noreturn]] void SaveGenerationsForever(const fs::path& file, int reportFd, pid_t parent) {
    KeyValueStore store;
    // _exit skips the exit handlers and buffered output inherited from the test process, which
    // would otherwise run twice. The separate codes 3 to 6 tell the parent's status message where
    // the child stopped.
    if (!store.Open(file)) _exit(3);
    // Continues from what the last round left in the file; a missing key gives 0, so the first
    // generation saved is 1.
    int32_t generation = store.GetInt(GenerationKey(0));
    // Stops by itself only if the test process went away without killing it.
    while (getppid() == parent) {
        ++generation;
        for (int i = 0; i < kGenerationKeys; ++i) store.SetInt(GenerationKey(i), generation);
        store.SetString("gen.text", GenerationText(generation));
        if (!store.Save()) _exit(4);
        // Reported only after Save returned true, so a number on the pipe stands for a finished
        // Save. A kill between the two leaves a saved generation unreported, which the test allows
        // for.
        if (write(reportFd, &generation, sizeof generation) != static_cast<ssize_t>(sizeof generation)) _exit(5);
    }
    _exit(6);
}

// Returns false at the end of the pipe, which comes once no process holds the write end open and
// the stored reports are used up. An interrupted read is repeated and does not count as the end.
bool ReadGeneration(int fd, int32_t& generation) {
    ssize_t n;
    do {
        n = read(fd, &generation, sizeof generation);
    } while (n < 0 && errno == EINTR);
    // Writes this small are atomic on a pipe: a whole number or nothing.
    return n == static_cast<ssize_t>(sizeof generation);
}

// Kills and reaps the child however the test leaves the scope.
struct Child {
    pid_t pid = -1;
    int readFd = -1;
    // Returns the wait status, or 0 if there is no child left. Resetting pid makes the later call
    // from the destructor harmless and avoids signalling a process that has since been given the
    // same id.
    int Kill() {
        int status = 0;
        if (pid > 0) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            pid = -1;
        }
        return status;
    }
    ~Child() {
        Kill();
        // The read end outlives Kill, so the reports still in the pipe can be read after the child
        // is dead.
        if (readFd >= 0) close(readFd);
    }
};

TEST_F(KeyValueStoreTest, KillDuringSaveLeavesOneWholeGeneration) {
    // Kept across the rounds, as they all work on the same file, where the generation must not go
    // back.
    int32_t committed = 0;  // the newest generation a child reported as saved
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Taken before the fork, so the child notices even a parent that died before its first
        // getppid call.
        const pid_t parent = getpid();
        // No store or RawDb is open in this process at this point, since those of the last round
        // ended with its scope. That has to stay so: an SQLite connection must not be carried
        // across a fork.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SaveGenerationsForever(file_, fds[1], parent);
        }
        // As long as the parent held a write end itself, the pipe would have no end and the loop
        // that empties it below would block forever.
        close(fds[1]);
        Child child{pid, fds[0]};

        // Vary the moment: sometimes while the child opens the file, otherwise after 1 to 3 Saves,
        // then somewhere inside the following ones.
        for (int i = 0; i < round % 4; ++i) {
            ASSERT_TRUE(ReadGeneration(child.readFd, committed)) << "the child stopped on its own";
        }
        // Waits 0 to 1499 microseconds. Round 5 takes one report first (5 % 4), then sleeps 1945 %
        // 1500 = 445 microseconds before the kill.
        std::this_thread::sleep_for(std::chrono::microseconds((round * 389) % 1500));
        const int status = child.Kill();
        // A child that left through _exit had a failed Open, Save or write; treating that as a
        // kill would hide it.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own: " << status;
        // Takes the reports sent between the last one awaited and the kill; the final one read is
        // the newest.
        for (int32_t g; ReadGeneration(child.readFd, g);) committed = g;

        // Looked at before the store opens the file, because Open would set a damaged file aside
        // and start a fresh one.
        ASSERT_EQ(RawDb(file_).Text("PRAGMA integrity_check"), "ok");
        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file_));
        ASSERT_TRUE(log.Lines().empty()) << log.Texts().front();
        const int32_t generation = store.GetInt(GenerationKey(0));
        // A reported Save is on disk; a later one may be too, but only as a whole.
        ASSERT_GE(generation, committed);
        int mismatches = 0;
        for (int i = 0; i < kGenerationKeys; ++i) {
            // Generation 0 means that no Save has reached the file, so none of the keys may exist.
            // Otherwise all 200 must hold the same number, and the default -1 turns a missing key
            // into a mismatch.
            if (generation == 0 ? store.HasKey(GenerationKey(i)) : store.GetInt(GenerationKey(i), -1) != generation) {
                ++mismatches;
            }
        }
        ASSERT_EQ(mismatches, 0) << "generation " << generation << " is half applied";
        ASSERT_EQ(store.GetString("gen.text", "none"),
                  generation == 0 ? std::string("none") : GenerationText(generation));
        // May be higher than the last report. The next child starts from this number, so the next
        // round must not find less.
        committed = generation;
    }
    // Guards against a run in which each child was killed before its first Save, when the checks
    // above would have had nothing to test.
    EXPECT_GT(committed, 0);
    // A leftover aside file would mean that in some round Open took a killed child's file for a
    // bad one.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}

}  // namespace
