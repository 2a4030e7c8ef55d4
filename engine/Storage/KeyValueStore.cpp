#include "engine/Storage/KeyValueStore.h"

#include <bit>
#include <limits>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/Core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Carried in PRAGMA user_version. Bump it when the layout changes; a file with another number
// was not written by this code and is not read as if it were.
constexpr int kSchemaVersion = 1;

// The type column's codes are part of the file format: never renumber them.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Another instance of the game on the same data folder may hold the write lock for a moment;
// waiting a little is better than failing a Save.
constexpr int kBusyTimeoutMs = 2000;

// The journal files SQLite may keep beside a database. They belong to it: a database moved aside
// takes them along, or a fresh file at the old name could pick up their pages.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Failures of the disk or the folder rather than of the file's contents: a full disk, a read-only
// folder, an I/O error. The file may be perfectly good; it must never be moved aside for them.
bool IsDiskFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr) return fmt::format("{} (code {})", sqlite3_errmsg(db), rc);
    return fmt::format("{} (code {})", sqlite3_errstr(rc), rc);
}

// For fixed statements without parameters only.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Steps a statement that returns no rows and readies it for the next use.
int StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

bool SameValue(const std::variant<int32_t, float, std::string>& a, const std::variant<int32_t, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    // Bits, not ==: -0 must still be written over 0, and a NaN over the same NaN is no change.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// The first "<file>.corrupt-<n>" that is free, journal files included.
fs::path AsidePath(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = file;
        candidate += fmt::format(".corrupt-{}", n);
        std::error_code ec;
        bool taken = fs::symlink_status(candidate, ec).type() != fs::file_type::not_found;
        for (const char* suffix : kJournalSuffixes) {
            fs::path journal = candidate;
            journal += suffix;
            taken = taken || fs::symlink_status(journal, ec).type() != fs::file_type::not_found;
        }
        if (!taken) return candidate;
    }
}

// Moves the file and its journal files aside; the aside path, or empty (with error set) on failure.
fs::path MoveAside(const fs::path& file, std::string& error) {
    fs::path aside = AsidePath(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : kJournalSuffixes) {
        fs::path journal = file;
        journal += suffix;
        if (fs::symlink_status(journal, ec).type() == fs::file_type::not_found) continue;
        fs::path journalAside = aside;
        journalAside += suffix;
        fs::rename(journal, journalAside, ec);
        // A journal left behind would be replayed into the fresh file: better none at all.
        if (ec) fs::remove_all(journal, ec);
    }
    return aside;
}

}  // namespace

void KeyValueStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void KeyValueStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

void KeyValueStore::CloseFile() {
    wanted_.clear();
    retry_ = false;
    problem_.clear();
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    db_.reset();
    path_.clear();
}

bool KeyValueStore::Open(const fs::path& file) {
    CloseFile();
    values_.clear();
    pending_.clear();
    clearAll_ = false;

    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Error("Could not create the folder for {}: {}; keeping values in memory only", file.string(),
                       ec.message());
            // Nothing there to lose: a later Save may find the folder made.
            CannotWrite(file, true, ec.message());
            return false;
        }
    }

    std::string reason;
    // Values read from a file that cannot be written: they go into the fresh file instead.
    std::map<std::string, Value> carried;
    if (fs::symlink_status(file, ec).type() != fs::file_type::not_found) {
        // Something other than a file (a folder, a device) is no store, whatever the disk says.
        const bool regular = fs::is_regular_file(file, ec);
        if (!regular) reason = "not a regular file";
        switch (regular ? LoadExisting(file, reason) : LoadResult::Unusable) {
            case LoadResult::Loaded:
                path_ = file;
                return true;
            case LoadResult::Busy:
                CloseFile();
                values_.clear();
                Log::Error("Could not open {}: it is locked by another process ({}); keeping values in memory only",
                           file.string(), reason);
                CannotWrite(file, false, reason);
                return false;
            case LoadResult::Disk: {
                // The disk, not the file: leave the file exactly where and as it is, play on from
                // what can be read of it, and let every later Save try again.
                CloseFile();
                values_.clear();
                std::string readError;
                const bool read = ReadOnlyValues(file, readError);
                if (read) {
                    Log::Error(
                        "Could not open {} for writing ({}); playing on with the values read from it, "
                        "saves will be tried again",
                        file.string(), reason);
                } else {
                    values_.clear();
                    Log::Error("Could not read {} ({}; {}); it is left untouched and nothing will be saved over it",
                               file.string(), reason, readError);
                }
                CannotWrite(file, read, reason);
                return false;
            }
            case LoadResult::ReadOnly:
                carried = std::move(values_);
                break;
            case LoadResult::Unusable:
                break;
        }
        CloseFile();
        values_.clear();
        std::string moveError;
        fs::path aside = MoveAside(file, moveError);
        if (aside.empty()) {
            Log::Error("Could not read {} ({}) nor move it aside ({}); keeping values in memory only", file.string(),
                       reason, moveError);
            for (auto& [key, value] : carried) Put(key, std::move(value));
            CannotWrite(file, false, reason);
            return false;
        }
        Log::Warning("Could not read {} ({}); moved it to {} and started a fresh store", file.string(), reason,
                     aside.string());
    }

    const bool created = CreateFresh(file, reason);
    if (!created) {
        CloseFile();
        Log::Error("Could not create {}: {}; keeping values in memory only", file.string(), reason);
        // No file, or only the empty start of one: nothing a retry could overwrite.
        CannotWrite(file, true, reason);
    }
    // Readable values are not lost: the next Save writes them into the fresh file.
    for (auto& [key, value] : carried) Put(key, std::move(value));
    if (!created) return false;
    path_ = file;
    return true;
}

void KeyValueStore::CannotWrite(const fs::path& file, bool retry, std::string problem) {
    wanted_ = file;
    retry_ = retry;
    problem_ = std::move(problem);
}

bool KeyValueStore::ReadOnlyValues(const fs::path& file, std::string& reason) {
    // "mode=ro" still wants the WAL index beside the file; "immutable" reads the file alone.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        values_.clear();
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + file.string() + "?" + mode;
        int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db_.reset(raw);
        if (rc == SQLITE_OK && ReadRows(reason)) {
            db_.reset();
            return true;
        }
        if (rc != SQLITE_OK) reason = ErrorText(db_.get(), rc);
        db_.reset();
    }
    values_.clear();
    return false;
}

bool KeyValueStore::Reconnect() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(wanted_.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    std::string reason;
    auto fail = [&](int code) {
        problem_ = reason.empty() ? ErrorText(db_.get(), code) : reason;
        upsert_.reset();
        delete_.reset();
        deleteAll_.reset();
        db_.reset();
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    if ((rc = Exec(db_.get(), "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    Exec(db_.get(), "PRAGMA synchronous=NORMAL");
    int version = -1, objects = -1;
    {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db_.get(),
                                "SELECT (SELECT user_version FROM pragma_user_version), count(*) FROM sqlite_schema",
                                -1, &s, nullptr);
        Stmt query(s);
        if (rc != SQLITE_OK) return fail(rc);
        if ((rc = sqlite3_step(query.get())) != SQLITE_ROW) return fail(rc);
        version = sqlite3_column_int(query.get(), 0);
        objects = sqlite3_column_int(query.get(), 1);
    }
    if (version == 0 && objects == 0) {
        rc = Exec(db_.get(),
                  "BEGIN IMMEDIATE;"
                  "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, type INTEGER NOT NULL) WITHOUT ROWID;"
                  "PRAGMA user_version=1;"
                  "COMMIT;");
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
            return fail(rc);
        }
    } else if (version != kSchemaVersion) {
        // Someone else's file appeared meanwhile: never write into it.
        reason = fmt::format("format version {}, expected {}", version, kSchemaVersion);
        retry_ = false;
        return fail(SQLITE_CORRUPT);
    }
    if (!PrepareStatements(reason)) return fail(SQLITE_ERROR);
    path_ = wanted_;
    wanted_.clear();
    problem_.clear();
    Log::Info("{} can be written again", path_.string());
    return true;
}

KeyValueStore::LoadResult KeyValueStore::LoadExisting(const fs::path& file, std::string& reason) {
    // Unusable, unless the failure is a lock held by someone else.
    auto fail = [&](int rc, std::string why) {
        reason = std::move(why);
        if (IsBusy(rc)) return LoadResult::Busy;
        return IsDiskFault(rc) ? LoadResult::Disk : LoadResult::Unusable;
    };

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db_.get(), rc));
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // Closing would fold the log into the file; a file found bad must go aside exactly as it was.
    // Turned back on once the file has proved good.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first statement is where a file that is no database at all shows itself.
    {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db_.get(), "PRAGMA integrity_check(1)", -1, &s, nullptr);
        Stmt check(s);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db_.get(), rc));
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc, ErrorText(db_.get(), rc));
        std::string result = ColumnText(check.get(), 0);
        if (result != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + result);
    }

    int version = -1;
    int objects = -1;
    {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db_.get(),
                                "SELECT (SELECT user_version FROM pragma_user_version), count(*) FROM sqlite_schema",
                                -1, &s, nullptr);
        Stmt query(s);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db_.get(), rc));
        rc = sqlite3_step(query.get());
        if (rc != SQLITE_ROW) return fail(rc, ErrorText(db_.get(), rc));
        version = sqlite3_column_int(query.get(), 0);
        objects = sqlite3_column_int(query.get(), 1);
    }

    if (version == 0 && objects == 0) {
        // An empty database (a zero-length file from a crash during the very first Open, say):
        // nothing to keep, so set it up in place.
        db_.reset();
        return CreateFresh(file, reason) ? LoadResult::Loaded : LoadResult::Unusable;
    }
    if (version != kSchemaVersion) {
        return fail(SQLITE_CORRUPT, fmt::format("format version {}, expected {}", version, kSchemaVersion));
    }

    {
        // Exactly our three columns in our order, the key alone as primary key.
        sqlite3_stmt* s = nullptr;
        rc =
            sqlite3_prepare_v2(db_.get(), "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &s, nullptr);
        Stmt columns(s);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db_.get(), rc));
        const std::pair<const char*, int> expected[] = {{"key", 1}, {"value", 0}, {"type", 0}};
        size_t count = 0;
        bool matches = true;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            if (count < std::size(expected)) {
                matches = matches && ColumnText(columns.get(), 0) == expected[count].first &&
                          sqlite3_column_int(columns.get(), 1) == expected[count].second;
            }
            ++count;
        }
        if (rc != SQLITE_DONE) return fail(rc, ErrorText(db_.get(), rc));
        if (!matches || count != std::size(expected)) return fail(SQLITE_CORRUPT, "unexpected table layout");
    }

    {
        std::string why;
        if (!ReadRows(why)) {
            reason = why;
            return rowsFault_ ? LoadResult::Disk : LoadResult::Unusable;
        }
    }

    // Readable is not enough: a file this SQLite may only read (its header asks for a newer
    // writer, or the file itself is write-protected) would take no Save at all.
    if (sqlite3_db_readonly(db_.get(), "main") != 0) {
        reason = "it can be read but not written";
        return LoadResult::ReadOnly;
    }
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Kept in the file once set, but an older or hand-made copy may not have it.
    rc = Exec(db_.get(), "PRAGMA journal_mode=WAL");
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db_.get(), rc));
    // See CreateFresh for why NORMAL.
    Exec(db_.get(), "PRAGMA synchronous=NORMAL");
    if (!PrepareStatements(reason)) return LoadResult::Unusable;
    return LoadResult::Loaded;
}

bool KeyValueStore::ReadRows(std::string& reason) {
    rowsFault_ = false;
    int rc = SQLITE_OK;
    auto failRows = [&](int code, std::string why) {
        reason = std::move(why);
        rowsFault_ = IsDiskFault(code);
        return false;
    };
    {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db_.get(), "SELECT key, value, type FROM kv", -1, &s, nullptr);
        Stmt rows(s);
        if (rc != SQLITE_OK) return failRows(rc, ErrorText(db_.get(), rc));
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.get();
            if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return failRows(SQLITE_CORRUPT, "a key that is not text");
            std::string key = ColumnText(row, 0);
            int storage = sqlite3_column_type(row, 1);
            int type = sqlite3_column_int(row, 2);
            bool typeIsInteger = sqlite3_column_type(row, 2) == SQLITE_INTEGER;
            // Anything this code did not write is a sign the file is not what it claims to be.
            if (typeIsInteger && type == kTypeInt && storage == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(row, 1);
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                    return failRows(SQLITE_CORRUPT, fmt::format("integer out of range under key \"{}\"", key));
                }
                values_.emplace(std::move(key), static_cast<int32_t>(v));
            } else if (typeIsInteger && type == kTypeFloat && storage == SQLITE_FLOAT) {
                values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 1)));
            } else if (typeIsInteger && type == kTypeFloat && storage == SQLITE_NULL) {
                // SQLite stores a NaN as NULL.
                values_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
            } else if (typeIsInteger && type == kTypeString && storage == SQLITE_TEXT) {
                values_.emplace(std::move(key), ColumnText(row, 1));
            } else {
                return failRows(SQLITE_CORRUPT, fmt::format("undecodable value under key \"{}\"", key));
            }
        }
        if (rc != SQLITE_DONE) return failRows(rc, ErrorText(db_.get(), rc));
    }

    return true;
}

bool KeyValueStore::CreateFresh(const fs::path& file, std::string& reason) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_.get(), rc);
        return false;
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // WAL with synchronous=NORMAL: a commit is one append to the log, and a killed or crashed game
    // loses nothing it saved. Only a power cut or OS crash can roll back the last few Saves, and even
    // then the file stays consistent: losing a minute of settings is fine for a game, a stutter on
    // every Save is not.
    if ((rc = Exec(db_.get(), "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
        (rc = Exec(db_.get(), "PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        reason = ErrorText(db_.get(), rc);
        return false;
    }
    // One transaction, so the version is never there without the table or the other way round.
    rc = Exec(db_.get(),
              "BEGIN IMMEDIATE;"
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, type INTEGER NOT NULL) WITHOUT ROWID;"
              "PRAGMA user_version=1;"
              "COMMIT;");
    static_assert(kSchemaVersion == 1, "update the user_version written above");
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_.get(), rc);
        if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
        return false;
    }
    return PrepareStatements(reason);
}

bool KeyValueStore::PrepareStatements(std::string& reason) {
    auto prepare = [&](const char* sql, Stmt& out) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr);
        out.reset(s);
        if (rc != SQLITE_OK) reason = ErrorText(db_.get(), rc);
        return rc == SQLITE_OK;
    };
    return prepare(
               "INSERT INTO kv(key, value, type) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value, type = excluded.type",
               upsert_) &&
           prepare("DELETE FROM kv WHERE key = ?1", delete_) && prepare("DELETE FROM kv", deleteAll_);
}

bool KeyValueStore::Save() {
    if (!HasUnsavedChanges()) return true;
    if (!db_ && !wanted_.empty()) {
        // Opened for a file that could not take writes: try it again, unless writing could
        // overwrite values that were never read.
        if (!retry_ || !Reconnect()) {
            Log::Error("Could not save {}: {}", wanted_.string(), problem_);
            return false;
        }
    }
    if (db_) {
        std::string error;
        if (!WritePending(error)) {
            if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
            Log::Error("Could not save {}: {}", path_.string(), error);
            return false;
        }
    }
    pending_.clear();
    clearAll_ = false;
    if (db_ && onSaved) onSaved();
    return true;
}

bool KeyValueStore::WritePending(std::string& error) {
    sqlite3* db = db_.get();
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        error = ErrorText(db, rc);
        return false;
    }
    if (clearAll_ && (rc = StepOnce(deleteAll_.get())) != SQLITE_DONE) {
        error = ErrorText(db, rc);
        return false;
    }
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert_.get() : delete_.get();
        // The strings outlive the step, so SQLite need not copy them.
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value) {
            if (const auto* i = std::get_if<int32_t>(&*value)) {
                sqlite3_bind_int(stmt, 2, *i);
                sqlite3_bind_int(stmt, 3, kTypeInt);
            } else if (const auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
                sqlite3_bind_int(stmt, 3, kTypeFloat);
            } else {
                const auto& s = std::get<std::string>(*value);
                sqlite3_bind_text64(stmt, 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
                sqlite3_bind_int(stmt, 3, kTypeString);
            }
        }
        if ((rc = StepOnce(stmt)) != SQLITE_DONE) {
            error = ErrorText(db, rc);
            return false;
        }
    }
    rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        error = ErrorText(db, rc);
        return false;
    }
    return true;
}

void KeyValueStore::Put(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (SameValue(it->second, value)) return;
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    pending_.insert_or_assign(key, std::move(value));
}

template <typename T>
T KeyValueStore::Get(const std::string& key, T defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }
std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
}
void KeyValueStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }
int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Get<int32_t>(key, defaultValue);
}
void KeyValueStore::SetFloat(const std::string& key, float value) { Put(key, value); }
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.contains(key); }

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    // After a DeleteAll the table is emptied anyway; only keys set since then are pending.
    if (clearAll_) {
        pending_.erase(key);
    } else {
        pending_.insert_or_assign(key, std::nullopt);
    }
}

void KeyValueStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

}  // namespace engine
