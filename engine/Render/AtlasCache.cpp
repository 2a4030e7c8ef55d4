/*
 * Keeps finished atlas pages on disk, one file per key, so that a page can be read back instead of
 * being built again. Store packs the pixels into runs, writes a header and the words to a
 * temporary file, renames it into place and then trims the folder to its size limit. Load checks
 * the header, size, hash and run structure before it hands out a single row, then unpacks the page
 * in bands. A successful load refreshes the file's time, and Trim uses that time to remove the
 * least recently used pages first.
 */
#include "engine/Render/AtlasCache.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/Core/Hash64.h"

namespace engine {
namespace {

// Exactly eight bytes with no closing zero, so it is compared with memcmp and not as a string.
constexpr char kMagic[8] = {'I', 'B', 'A', 'T', 'L', 'A', 'S', '\n'};
// Bumped whenever the layout of the file or what the key covers changes.
constexpr uint32_t kFormatVersion = 1;
// Written as a number: a file from a machine of the other byte order reads differently.
constexpr uint32_t kByteOrderMark = 0x01020304;
// Each block starts with a token: the top bit marks a run and the other 31 bits hold the pixel
// count. 0x80000005 and one word mean five equal pixels; 0x00000002 is followed by two pixels as
// they are.
constexpr uint32_t kRunBit = 0x80000000u;
constexpr uint32_t kMaxCount = 0x7fffffffu;
// A page is never larger than this along a side (the biggest texture any backend takes).
constexpr uint32_t kMaxSide = 16384;
// Temporary files older than this were left by a writer that died.
constexpr auto kStaleTemporary = std::chrono::hours(1);

// The fields are ordered so that no padding falls between them: 8 + 4 + 4 + 8 + 4 + 4 + 8 + 8 = 48
// bytes. A change here changes the file layout and needs a new kFormatVersion.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t byteOrder;
    uint64_t key;
    uint32_t width;
    uint32_t height;
    uint64_t words;  // of pixel data after the header
    uint64_t hash;   // of those words
};
static_assert(sizeof(Header) == 48, "the header is written as it lies in memory");

// unique_ptr does not call its deleter for null, so a failed fopen needs no special case.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Covers the packed words and not the header; Load compares the header fields one by one instead.
uint64_t HashWords(const std::vector<uint32_t>& words) {
    return Hash64().Add(words.data(), words.size() * sizeof(uint32_t)).Value();
}

// The pixels in runs (see the header). Runs of three or more equal pixels are worth a run:
// the transparent space between pictures and the flat fills of the art shrink to almost
// nothing, their anti-aliased edges stay as they are.
std::vector<uint32_t> Encode(const uint32_t* px, size_t count) {
    // For the pixels A A A A B C the loop finds a run of four and writes 0x80000004, A. B and C
    // stay pending until the final flush writes 2, B, C: five words for six pixels.
    std::vector<uint32_t> out;
    out.reserve(count / 4 + 16);
    size_t literalStart = 0;
    // Writes the pending pixels from literalStart up to `end` as they are, split where a count
    // would not fit in 31 bits. Does nothing when none are pending.
    auto literals = [&](size_t end) {
        while (literalStart < end) {
            const size_t n = std::min<size_t>(end - literalStart, kMaxCount);
            out.push_back(static_cast<uint32_t>(n));
            out.insert(out.end(), px + literalStart, px + literalStart + n);
            literalStart += n;
        }
    };
    for (size_t i = 0; i < count;) {
        size_t j = i + 1;
        while (j < count && px[j] == px[i] && j - i < kMaxCount) ++j;
        // A run costs two words, so a pair would save nothing, and breaking a literal block for it
        // would cost another token.
        if (j - i >= 3) {
            literals(i);
            out.push_back(kRunBit | static_cast<uint32_t>(j - i));
            out.push_back(px[i]);
            literalStart = j;
        }
        // After a repeat too short for a run, literalStart stays behind, so those pixels join the
        // next literal block.
        i = j;
    }
    literals(count);
    return out;
}

// True when the words are well formed and make exactly `count` pixels.
bool MakesPixels(const std::vector<uint32_t>& in, size_t count) {
    // `made` never passes count and `r` never passes the size, so the subtractions below cannot
    // wrap around. Comparing with what is left also avoids sums that could overflow.
    size_t r = 0, made = 0;
    while (r < in.size()) {
        const uint32_t token = in[r++];
        const size_t n = token & kMaxCount;
        // A count of zero is never written by Encode, so it marks the data as malformed.
        if (n == 0 || n > count - made) return false;
        const size_t data = (token & kRunBit) ? 1 : n;
        if (data > in.size() - r) return false;
        r += data;
        made += n;
    }
    return made == count;
}

// Reads the pixels of words that MakesPixels passed, any number at a time.
class RunReader {
public:
    // Keeps a reference, so the vector must outlive the reader and stay unchanged.
    explicit RunReader(const std::vector<uint32_t>& in) : in_(in) {}
    // Has no bounds checks of its own: the words must have passed MakesPixels, and all calls
    // together may ask for no more pixels than it confirmed. left_, run_ and value_ carry over
    // between calls, so a block may cross bands. On a page 100 wide, a run of 10000 fills the
    // first band of 6400 and leaves 3600 for the next.
    void Read(uint32_t* out, size_t n) {
        while (n > 0) {
            if (left_ == 0) {
                const uint32_t token = in_[r_++];
                left_ = token & kMaxCount;
                run_ = (token & kRunBit) != 0;
                if (run_) value_ = in_[r_++];
            }
            const size_t k = std::min(left_, n);
            if (run_) {
                std::fill_n(out, k, value_);
            } else {
                std::memcpy(out, in_.data() + r_, k * sizeof(uint32_t));
                r_ += k;
            }
            out += k;
            n -= k;
            left_ -= k;
        }
    }

private:
    const std::vector<uint32_t>& in_;
    size_t r_ = 0, left_ = 0;
    bool run_ = false;
    uint32_t value_ = 0;
};

// Rows handed over at a time: a band of a page is a small fraction of it.
constexpr int kBandRows = 64;

}  // namespace

// Does not touch the disk; the folder is made by the first Store that needs it.
AtlasCache::AtlasCache(std::filesystem::path folder, uint64_t limitBytes)
    : folder_(std::move(folder)), limitBytes_(limitBytes) {}

// The key is padded to 16 hex digits, so 255 gives "00000000000000ff.page". Trim recognises pages
// by this ending.
std::filesystem::path AtlasCache::FileFor(uint64_t key) const { return folder_ / fmt::format("{:016x}.page", key); }

// Collects the bands of the other Load into one surface, which the caller must free with
// SDL_FreeSurface. Null with an empty problem is an ordinary miss.
SDL_Surface* AtlasCache::Load(uint64_t key, int width, int height, std::string& problem) const {
    SDL_Surface* s = nullptr;
    const bool read = Load(
        key, width, height,
        [&](int y, int rows, const void* pixels, int pitch) {
            // Made when the first band arrives, so a miss or a rejected file costs no surface.
            if (!s) s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!s) return;
            // Copied row by row because SDL may pad the rows of a surface beyond width * 4 bytes.
            for (int row = 0; row < rows; ++row)
                std::memcpy(static_cast<Uint8*>(s->pixels) + (y + row) * s->pitch,
                            static_cast<const Uint8*>(pixels) + row * pitch, static_cast<size_t>(width) * 4);
        },
        problem);
    if (read && s) return s;
    if (s) SDL_FreeSurface(s);
    // The file was fine but the surface could not be made, so the problem comes from SDL.
    if (read) problem = fmt::format("no picture of {}x{} can be made: {}", width, height, SDL_GetError());
    return nullptr;
}

// False with an empty problem means there is nothing to load; false with a text means a file
// exists but was rejected. Every check comes before the first call of `rows`, so the receiver
// never gets part of a bad page. The band buffer is reused, so `rows` must copy what it wants to
// keep.
bool AtlasCache::Load(uint64_t key, int width, int height, const PageRows& rows, std::string& problem) const {
    problem.clear();
    if (!Enabled() || width <= 0 || height <= 0) return false;
    const std::filesystem::path path = FileFor(key);
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;  // never made, or trimmed away: an ordinary miss

    Header h{};
    if (std::fread(&h, sizeof h, 1, f.get()) != 1) {
        problem = "it is shorter than its header";
        return false;
    }
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        problem = "it is not an atlas page";
        return false;
    }
    // Tested before the key and sizes, because those fields mean nothing in another layout or byte
    // order.
    if (h.version != kFormatVersion || h.byteOrder != kByteOrderMark) {
        problem = "it was written by another version of the game";
        return false;
    }
    if (h.key != key || h.width != static_cast<uint32_t>(width) || h.height != static_cast<uint32_t>(height)) {
        problem = fmt::format("it holds another page ({:016x}, {}x{})", h.key, h.width, h.height);
        return false;
    }
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    // Every pixel takes at most two words (a literal of one), plus nothing else.
    const uint64_t most = 2ull * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    // The word count is bounded before it is used to allocate memory, and the size must match
    // exactly, so cut-off files and files with extra bytes both fail. A 64x64 page may have at
    // most 8192 words, which is 32768 bytes after the header.
    if (ec || h.words > most || size != sizeof h + h.words * sizeof(uint32_t)) {
        problem = fmt::format("its size does not match its header ({} bytes)", ec ? 0 : size);
        return false;
    }
    std::vector<uint32_t> words(static_cast<size_t>(h.words));
    if (!words.empty() && std::fread(words.data(), sizeof(uint32_t), words.size(), f.get()) != words.size()) {
        problem = "it cannot be read to its end";
        return false;
    }
    if (HashWords(words) != h.hash) {
        problem = "its pixels are damaged (their hash does not match)";
        return false;
    }
    // A matching hash only shows that the words are those that were written. RunReader relies on
    // their structure, so it is checked separately.
    if (!MakesPixels(words, static_cast<size_t>(width) * static_cast<size_t>(height))) {
        problem = "its pixel data does not make up the page";
        return false;
    }
    RunReader reader(words);
    // Sized for the largest band. A page 150 high arrives as 64, 64 and 22 rows, and a page lower
    // than 64 gets a smaller buffer.
    std::vector<uint32_t> band(static_cast<size_t>(width) * static_cast<size_t>(std::min(height, kBandRows)));
    for (int y = 0; y < height; y += kBandRows) {
        const int n = std::min(kBandRows, height - y);
        reader.Read(band.data(), static_cast<size_t>(width) * static_cast<size_t>(n));
        rows(y, n, band.data(), width * 4);
    }
    // Used now: the last to go when the folder is trimmed.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    // A failure to set the time is ignored: the page has been delivered and merely keeps its older
    // place in the trimming order.
    return true;
}

// With the cache disabled, storing counts as success, so callers need no separate check.
bool AtlasCache::Store(uint64_t key, SDL_Surface* page, std::string& problem) const {
    problem.clear();
    if (!Enabled()) return true;
    // The words are written as 32-bit pixels without conversion, so only this one format is
    // accepted; Load makes its surface in the same one.
    if (!page || page->format->format != SDL_PIXELFORMAT_ARGB8888 || page->w <= 0 || page->h <= 0 ||
        static_cast<uint32_t>(page->w) > kMaxSide || static_cast<uint32_t>(page->h) > kMaxSide) {
        problem = "not a page picture";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        problem = fmt::format("the folder cannot be made: {}", ec.message());
        return false;
    }

    const size_t count = static_cast<size_t>(page->w) * static_cast<size_t>(page->h);
    std::vector<uint32_t> words;
    SDL_LockSurface(page);
    // Rows without padding can be packed straight from the surface. Otherwise they are first
    // copied close together, so that the padding bytes do not end up in the file as pixels.
    if (page->pitch == page->w * 4) {
        words = Encode(static_cast<const uint32_t*>(page->pixels), count);
    } else {
        std::vector<uint32_t> pixels(count);
        for (int y = 0; y < page->h; ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(y) * page->w,
                        static_cast<const Uint8*>(page->pixels) + y * page->pitch, static_cast<size_t>(page->w) * 4);
        words = Encode(pixels.data(), count);
    }
    SDL_UnlockSurface(page);

    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.byteOrder = kByteOrderMark;
    h.key = key;
    h.width = static_cast<uint32_t>(page->w);
    h.height = static_cast<uint32_t>(page->h);
    h.words = words.size();
    h.hash = HashWords(words);

    const std::filesystem::path path = FileFor(key);
    std::filesystem::path temporary = path;
    // The process id keeps two running games from writing to the same temporary file. It lies in
    // the page's own folder, so the rename stays within one file system and readers see either the
    // old page or the whole new one.
    temporary += fmt::format(".tmp-{}", static_cast<long>(getpid()));
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        problem = fmt::format("'{}' cannot be written: {}", temporary.string(), std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(&h, sizeof h, 1, f) == 1 &&
                   (words.empty() || std::fwrite(words.data(), sizeof(uint32_t), words.size(), f) == words.size());
    // Saved at once, since fclose and the clean-up below can overwrite errno.
    const int writeErrno = errno;
    // fclose stands first so that it runs even after a failed write. It also flushes the buffer,
    // so a full disk may show up only here.
    written = std::fclose(f) == 0 && written;
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        problem = fmt::format("'{}' cannot be written: {}", path.string(),
                              ec ? ec.message() : std::string(std::strerror(writeErrno)));
        // ec is reused here, which is why the message is built first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    Trim(path);
    return true;
}

// Counts the pages, and only if they exceed the limit deletes them from the oldest time on. With a
// limit of 100 and pages of 60, 30 and 40, oldest first, the total is 130; removing the 60 leaves
// 70 and the loop stops.
void AtlasCache::Trim(const std::filesystem::path& keep) const {
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        uint64_t size;
    };
    std::vector<Entry> pages;
    uint64_t total = 0;
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    // The error_code forms keep a vanished file or unreadable folder from throwing. If the listing
    // breaks off, the pages found so far are still trimmed.
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const std::string name = it->path().filename().string();
        const auto time = it->last_write_time(entryError);
        if (entryError) continue;
        // Temporary files are never counted in the total. A recent one is left alone because
        // another process may still be writing it.
        if (name.find(".page.tmp-") != std::string::npos) {
            if (now - time > kStaleTemporary) std::filesystem::remove(it->path(), entryError);
            continue;
        }
        if (it->path().extension() != ".page") continue;
        const uint64_t size = it->file_size(entryError);
        if (entryError) continue;
        total += size;
        pages.push_back({it->path(), time, size});
    }
    if (total <= limitBytes_) return;
    std::sort(pages.begin(), pages.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& e : pages) {
        if (total <= limitBytes_) break;
        // The page just stored stays even if it alone exceeds the limit; otherwise Store could
        // report success for a page already gone.
        if (e.path == keep) continue;
        // Only a file that was really removed lowers the total; after a failure the loop goes on
        // to the next oldest page.
        if (std::filesystem::remove(e.path, ec)) total -= e.size;
    }
}

}  // namespace engine
