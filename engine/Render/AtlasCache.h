#pragma once
// Atlas pages kept on disk between runs, so that a start draws its first frame from pages
// made once instead of rasterising every picture again.
//
// A page is stored under a key that its maker derives from everything the pixels depend on
// (the pictures' bytes, where each sits, the scale, the rasteriser's version): a changed
// picture gives a new key, so an old file is never asked for again and ages out. A file is
// used only when it holds exactly the page asked for and reads back whole: its header names
// the key and the size, and a hash of its pixel data must match. Anything else (truncated,
// damaged, written by another build) is reported and the page is made again and rewritten.
//
// File: "<folder>/<key as 16 hex digits>.page", a fixed header then the pixels (ARGB8888,
// row by row) in runs: a word n with the top bit set is one pixel repeated n & 0x7fffffff
// times; otherwise n pixels follow as they are. Written to a temporary file and renamed, so
// a reader (another instance of the game) never sees half a page. The folder is trimmed to
// a size limit after each write, the files least recently used going first.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct SDL_Surface;

namespace engine {

// Receives a page's pixels (ARGB8888) a band of rows at a time, top to bottom, so that a page
// can go to its texture without a whole copy of it in between.
using PageRows = std::function<void(int y, int rows, const void* pixels, int pitch)>;

class AtlasCache {
public:
    static constexpr uint64_t kDefaultLimitBytes = 160ull << 20;

    // An empty folder keeps nothing.
    explicit AtlasCache(std::filesystem::path folder = {}, uint64_t limitBytes = kDefaultLimitBytes);

    bool Enabled() const { return !folder_.empty(); }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FileFor(uint64_t key) const;

    // The page stored under `key`, when a file holds exactly a page of width x height that
    // reads back whole: a new surface (ARGB8888) for the caller to free. nullptr otherwise;
    // then `problem` says why a file that was there could not be used (empty: there was none).
    SDL_Surface* Load(uint64_t key, int width, int height, std::string& problem) const;
    // The same, handing the pixels to `rows` instead; false (and no row handed over) when
    // there is no usable file.
    bool Load(uint64_t key, int width, int height, const PageRows& rows, std::string& problem) const;
    // Stores `page` (ARGB8888) under `key`, then trims the folder. False, with the reason,
    // when the file cannot be written.
    bool Store(uint64_t key, SDL_Surface* page, std::string& problem) const;

private:
    void Trim(const std::filesystem::path& keep) const;

    std::filesystem::path folder_;
    uint64_t limitBytes_;
};

}  // namespace engine
