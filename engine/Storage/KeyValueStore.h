#pragma once
// The small persistent store behind settings and progress: text, 32-bit integer and float values
// under string keys, kept in one SQLite file.
//
// Changes are made to an in-memory view, which getters see at once; nothing reaches the disk until
// Save(), which writes every pending change in one transaction. A crash or kill at any moment
// therefore leaves the file with either all the values of one Save or all of the one before.
// The whole store is read into memory at Open: it is meant for a few hundred entries, not bulk data.
//
// Every value keeps the type of the Set call that wrote it. Getters never convert: asking for a
// value with a getter of another type returns that getter's default, exactly as for a missing key
// (GetInt of a key set with SetFloat(2.5f) gives the default, not 2). Setting a key with another
// type replaces both the value and its type.
//
// Keys and values are arbitrary UTF-8 text; nothing in them is ever spliced into SQL.
// A float NaN reads back as a quiet NaN after a reopen (SQLite keeps no NaN payload).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // A store with no file: everything works, Save() has nothing to write. For tests and for
    // headless runs without a data folder.
    KeyValueStore();
    // Does not save: unsaved changes are dropped (the game saves explicitly).
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    // Opens the file (creating its folders and the file as needed) and loads every value, replacing
    // the in-memory view; unsaved changes made before are dropped.
    // A file that cannot be read or is not one of ours (not a database, failing the integrity check,
    // another layout or version, a row that does not decode) is moved aside to "<file>.corrupt-<n>"
    // (the first free n from 1, with its journal files) with a warning naming both paths, and a
    // fresh, empty store is started in its place. Never throws for a bad file.
    // Returns false, logs an error and keeps the store in memory only when even a fresh file cannot
    // be created, or when the file is locked by another process (it is not moved aside then: its
    // owner is still using it).
    // A fault of the disk or the folder rather than of the file (a full disk, a read-only folder,
    // an I/O error) never moves the file aside either: the values are read from it read-only when
    // that is possible, Open returns false, WriteProblem() says why, and every later Save tries
    // the file again. When not even reading was possible, Saves fail without touching the file.
    bool Open(const std::filesystem::path& file);
    // Why the file given to Open cannot take Saves at the moment; empty when it can, or when the
    // store was never given a file.
    const std::string& WriteProblem() const { return problem_; }
    // The open file, or empty while the store is in memory only.
    const std::filesystem::path& Path() const { return path_; }

    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int32_t value);
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every pending change in one transaction. On failure logs an error and returns false;
    // nothing of this Save reaches the file, the in-memory view keeps its values and the changes
    // stay pending, so a later Save retries them. A store that was never given a file has nothing
    // to write: true. One whose file could not be opened for writing (see Open) first tries to
    // open it again, and fails while it cannot.
    bool Save();
    // True once a Set or Delete changed the in-memory view since the last Open or successful Save.
    // Setting a key to the value and type it already holds, or deleting a missing key, is no change.
    bool HasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }

    // Called after each Save that wrote to the file. A platform whose files are not lasting by
    // themselves (the browser's, copied to its own storage) hooks in here.
    std::function<void()> onSaved;

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
    // ReadOnly: the values were read, but this SQLite cannot write the file (a newer format, say).
    // Disk: the disk or the folder failed, not the file's contents.
    enum class LoadResult { Loaded, Unusable, Busy, ReadOnly, Disk };

    void Put(const std::string& key, Value value);
    template <typename T>
    T Get(const std::string& key, T defaultValue) const;

    void CloseFile();
    LoadResult LoadExisting(const std::filesystem::path& file, std::string& reason);
    bool CreateFresh(const std::filesystem::path& file, std::string& reason);
    bool PrepareStatements(std::string& reason);
    bool WritePending(std::string& error);
    // Reads every row of the open database into values_; rowsFault_ tells a disk fault.
    bool ReadRows(std::string& reason);
    bool ReadOnlyValues(const std::filesystem::path& file, std::string& reason);
    void CannotWrite(const std::filesystem::path& file, bool retry, std::string problem);
    bool Reconnect();

    std::filesystem::path path_;
    // Declared before the statements so they are finalised first.
    Db db_;
    Stmt upsert_;
    Stmt delete_;
    Stmt deleteAll_;

    std::map<std::string, Value> values_;
    // What Save has to write: a value to store, or nullopt for a key to delete. Applied after
    // clearAll_ (DeleteAll) empties the table.
    std::map<std::string, std::optional<Value>> pending_;
    bool clearAll_ = false;

    // The file Open was given while it cannot be written, whether a Save may try it again (its
    // values were read, or there was none), and why it cannot.
    std::filesystem::path wanted_;
    bool retry_ = false;
    std::string problem_;
    bool rowsFault_ = false;
};

}  // namespace engine
