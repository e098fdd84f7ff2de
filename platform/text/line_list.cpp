#include "platform/text/line_list.h"

#include <algorithm>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/files/file_io.h"
#include "platform/files/file_reader.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "platform/text/line_split.h"

namespace platform {
namespace {

// Lines are found a chunk of text at a time, as far as they are asked for.
constexpr size_t kChunk = size_t{64} << 10;
// Line starts are given memory this many at a time, ahead of the scan.
constexpr size_t kPrefaultStarts = size_t{256} << 10;

}  // namespace

void LineList::openText(Bytes bytes, Buffer<uint32_t> starts) {
    held_ = HeldFile();
    owned_ = std::move(bytes);
    startSplit(owned_.data(), owned_.size(), std::move(starts));
}

void LineList::takeFile(const std::string& name, bool touchAll, Bytes reuse) {
    FileReader file(name, kMaxTextBytes);
    if (HeldFile held = file.hold(touchAll)) {
        owned_ = Bytes();
        held_ = std::move(held);
        data_ = held_.data();
        size_ = held_.size();
    } else {
        Bytes bytes = readWhole(file, std::move(reuse));
        held_ = HeldFile();
        owned_ = std::move(bytes);
        data_ = owned_.data();
        size_ = owned_.size();
    }
}

void LineList::openFile(const std::string& name, bool splitNow, Bytes reuse,
                        Buffer<uint32_t> starts) {
    takeFile(name, splitNow, std::move(reuse));
    startSplit(data_, size_, std::move(starts));
}

void LineList::startSplit(const char* text, size_t size, Buffer<uint32_t> starts) {
    data_ = text;
    size_ = size;
    scanned_ = 0;
    prefaulted_ = 0;
    every_ = 1;
    lengths_ = Buffer<uint8_t>();
    // Room for the worst case, a line a byte, is only address space: what is never written is
    // never given memory, so finding lines neither grows nor copies the array.
    const size_t room = size == 0 ? 0 : size + 1;
    starts_ = reusedFor(std::move(starts), room);
    starts_.resize(room);
    lines_ = 0;
    if (size != 0) {
        prefault(starts_.data(), std::min(starts_.size(), kPrefaultStarts) * 4);
        prefaulted_ = kPrefaultStarts;
        starts_[lines_++] = 0;
    }
    finished_ = size == 0;
}

void LineList::findLinesTo(size_t wanted) const {
    while (!finished_ && lines_ <= wanted) findLinesInNextChunk();
}

// One chunk of the split, with room made ahead for its line starts.
void LineList::findLinesInNextChunk() const {
    const size_t to = std::min(scanned_ + kChunk, size_);
    if (prefaulted_ < lines_ + kChunk) {
        const size_t from = std::min(prefaulted_, starts_.size());
        const size_t count = std::min(kPrefaultStarts, starts_.size() - from);
        prefault(starts_.data() + from, count * 4);
        prefaulted_ += kPrefaultStarts;
    }
    size_t lines = lines_;
    const SplitStep step = findLineStarts(data_, scanned_, to, size_, starts_.data(), lines);
    const size_t i = step.end;
    const bool nulFound = step.nul;
    uint32_t* out = starts_.data();
    scanned_ = i;
    if (nulFound) size_ = i;
    if (nulFound || scanned_ == size_) {
        // A terminator just before the NUL ends the text, so it starts no line.
        while (lines > 0 && out[lines - 1] >= size_) --lines;
        finished_ = true;
    }
    lines_ = lines;
    if (finished_) {
        starts_.resize(lines_);
        // The room made ahead of the split that no line took.
        giveBackPages(starts_.data() + lines_, (starts_.capacity() - lines_) * sizeof(uint32_t));
    }
}

int LineList::count() const {
    findLinesTo(SIZE_MAX - 1);
    return static_cast<int>(lines_);
}

bool LineList::has(int i) const {
    if (i < 0) return false;
    findLinesTo(static_cast<size_t>(i) + 1);
    return static_cast<size_t>(i) < lines_;
}

std::string_view LineList::get(int i) const {
    if (!has(i)) throw EStringListError(i);
    return lineAt(i);
}

size_t LineList::sparseStartOf(size_t i) const noexcept {
    const size_t kept = starts_[i / every_];
    const size_t before = i % every_;  // lines from the kept start to line i
    const size_t first = i - before;
    if (before == 0) return kept;
    if (!lengths_.empty()) {
#if defined(__SSE2__)
        // The sixteen lengths from the kept start at once: those before line i added up, unless
        // one of them is not known.
        if (first + 16 <= lengths_.size()) {
            const __m128i lengths =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(lengths_.data() + first));
            const __m128i wanted =
                _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                               _mm_set1_epi8(static_cast<char>(before)));
            const __m128i zero = _mm_setzero_si128();
            if ((_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(lengths, zero), wanted))) == 0) {
                const __m128i sums = _mm_sad_epu8(_mm_and_si128(lengths, wanted), zero);
                return kept + static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
                       static_cast<size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
            }
            return startAfterLines(data_, kept, size_, before);
        }
#endif
        size_t begin = kept;
        for (size_t k = first; k < i; ++k) {
            if (lengths_[k] == 0) return startAfterLines(data_, kept, size_, before);
            begin += lengths_[k];
        }
        return begin;
    }
    return startAfterLines(data_, kept, size_, before);
}

std::string_view LineList::sparseLineAt(size_t i) const noexcept {
    const size_t begin = sparseStartOf(i);
    if (!lengths_.empty() && lengths_[i] != 0) {
        return lineBetween(data_, begin, begin + lengths_[i]);
    }
    // A sparse list's text ends before any NUL, and a line's own bytes are never CR or LF.
    return {data_ + begin, textEnd(data_, begin, size_) - begin};
}

void LineList::finishForEditing() {
    if (held_) {
        // The lines change in the list's own copy; the file's stays as it is.
        if (every_ == 1) count();
        owned_.assign(data_, data_ + size_);
        held_ = HeldFile();
        data_ = owned_.data();
    }
    if (every_ != 1) {
        // Editing moves the lines after the one changed: every start is kept from here on.
        Bytes text = std::move(owned_);
        text.resize(size_);
        openText(std::move(text));
    }
    count();
    owned_.resize(size_);  // whatever followed a NUL is no longer part of the text
    data_ = owned_.data();
}

void LineList::put(int i, std::string_view newLine) {
    if (i < 0 || i > count()) throw EOutOfResources();
    if (i == count()) {
        append(newLine);
        return;
    }
    if (size_ + newLine.size() > kMaxTextBytes) throw EOutOfResources();
    finishForEditing();
    const std::string_view old = lineAt(i);
    const auto begin = owned_.begin() + starts_[i];
    owned_.erase(begin, begin + static_cast<std::ptrdiff_t>(old.size()));
    owned_.insert(owned_.begin() + starts_[i], newLine.begin(), newLine.end());
    data_ = owned_.data();
    size_ = scanned_ = owned_.size();
    const auto delta = static_cast<int64_t>(newLine.size()) - static_cast<int64_t>(old.size());
    for (size_t j = static_cast<size_t>(i) + 1; j < lines_; ++j) {
        starts_[j] = static_cast<uint32_t>(starts_[j] + delta);
    }
}

void LineList::append(std::string_view newLine) {
    if (size_ + newLine.size() + 2 > kMaxTextBytes || static_cast<size_t>(count()) >= kMaxLines) {
        throw EOutOfResources();
    }
    finishForEditing();
    // A loaded file's last line may have had no terminator; it needs one before another line.
    if (!owned_.empty() && !isLineEnd(owned_.back())) owned_.push_back('\n');
    starts_.push_back(static_cast<uint32_t>(owned_.size()));
    owned_.insert(owned_.end(), newLine.begin(), newLine.end());
    owned_.push_back('\n');
    data_ = owned_.data();
    size_ = scanned_ = owned_.size();
    lines_ = starts_.size();
}

void LineList::clear() {
    // Frees the memory too: a cleared word list should not keep a whole dictionary alive.
    owned_ = Bytes();
    held_ = HeldFile();
    starts_ = Buffer<uint32_t>();
    lengths_ = Buffer<uint8_t>();
    data_ = nullptr;
    lines_ = size_ = scanned_ = prefaulted_ = 0;
    every_ = 1;
    finished_ = true;
}

int LineList::find(std::string_view wanted) const {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (cp1254::equalIgnoringCase(lineAt(i), wanted)) return i;
    }
    return -1;
}

void LineList::load(const std::string& name) {
    LineList list;
    list.openFile(name, true, {}, {});
    list.count();
    *this = std::move(list);
}

void LineList::loadLazily(const std::string& name) {
    LineList list;
    list.openFile(name, false, {}, {});
    *this = std::move(list);
}

void LineList::reopen(const std::string& name, bool splitNow) {
    Bytes text = std::move(owned_);
    Buffer<uint32_t> starts = std::move(starts_);
    clear();
    openFile(name, splitNow, std::move(text), std::move(starts));
}

void LineList::reload(const std::string& name) {
    reopen(name, true);
    try {
        count();
    } catch (...) {
        clear();
        throw;
    }
}

void LineList::reloadLazily(const std::string& name) {
    reopen(name, false);
}

void LineList::reloadSparse(const std::string& name, size_t every) {
    Bytes text = std::move(owned_);
    Buffer<uint32_t> starts = std::move(starts_);
    clear();
    FileReader file(name, kMaxTextBytes);
    std::optional<SparseSplit> split;
    if (HeldFile held = file.hold(true)) {
        split.emplace(every, held.size(), std::move(starts));
        split->advance(held.data(), held.size(), true);
        // From here on, only the meanings looked up need their pages.
        held.forgetPages();
        held_ = std::move(held);
        data_ = held_.data();
    } else {
        // Read a piece at a time, each split before the next is read: small enough to stay in
        // the processor's cache between the two.
        constexpr size_t kPiece = size_t{128} << 10;
        Bytes read = readWhole(file, std::move(text), kPiece,
                               [&](std::span<const char> whole, size_t known) {
                                   if (!split)
                                       split.emplace(every, whole.size(), std::move(starts));
                                   split->advance(whole.data(), known, false);
                               });
        if (!split) split.emplace(every, read.size(), std::move(starts));
        split->advance(read.data(), read.size(), true);
        read.resize(split->size());  // what follows a NUL is no part of the text
        owned_ = std::move(read);
        data_ = owned_.data();
    }
    size_ = scanned_ = split->size();
    starts_ = split->takeStarts();
    lines_ = split->lines();
    every_ = every;
    finished_ = true;
}

void LineList::reloadCompact(const std::string& name) {
    Bytes text = std::move(owned_);
    Buffer<uint32_t> starts = std::move(starts_);
    Buffer<uint8_t> lengths = std::move(lengths_);
    clear();
    try {
        takeFile(name, true, std::move(text));
        splitCompact(std::move(starts), std::move(lengths));
    } catch (...) {
        clear();
        throw;
    }
}

namespace {

// A compact list's length of a line: its bytes to the next line's start where they fit a byte,
// else 0.
uint8_t lengthByte(size_t length) {
    return static_cast<uint8_t>(length <= 255 ? length : 0);
}

// The lengths of `count` lines from their starts and the next line's, starts[0..count], each in a
// byte where it fits and 0 where not.
void writeLengths(const uint32_t* starts, size_t count, uint8_t* out) {
    size_t j = 0;
#if defined(__SSE2__)
    // Eight at a time: the differences of neighbouring starts, those above a byte's reach made 0,
    // narrowed to bytes (which saturation leaves as they are, all being 0 to 255 by then).
    const __m128i most = _mm_set1_epi32(255);
    const auto lengthsOfFour = [&](size_t at) {
        const auto* from = reinterpret_cast<const __m128i*>(starts + at);
        const __m128i length =
            _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(starts + at + 1)),
                          _mm_loadu_si128(from));
        return _mm_andnot_si128(_mm_cmpgt_epi32(length, most), length);
    };
    for (; j + 8 <= count; j += 8) {
        const __m128i words = _mm_packs_epi32(lengthsOfFour(j), lengthsOfFour(j + 4));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(words, words));
    }
#endif
    for (; j < count; ++j) out[j] = lengthByte(starts[j + 1] - starts[j]);
}

}  // namespace

void LineList::splitCompact(Buffer<uint32_t> starts, Buffer<uint8_t> lengths) {
    constexpr size_t kEvery = 16;
    // A step's line starts are found into memory of its own, small enough to stay in the
    // processor's cache, and kept only as lengths.
    constexpr size_t kStep = size_t{16} << 10;
    every_ = kEvery;
    finished_ = true;
    lines_ = 0;
    // Room for the worst case, a line a byte, is only address space, as for a full split.
    lengths_ = reusedFor(std::move(lengths), size_);
    lengths_.resize(size_);
    starts_ = reusedFor(std::move(starts), size_ / kEvery + 1);
    starts_.resize(size_ / kEvery + 1);
    if (size_ == 0) {
        starts_.clear();
        lengths_.clear();
        return;
    }
    // found[0] is where the last line begun starts; the step's starts follow it.
    std::vector<uint32_t> found(kStep + 1);
    size_t lines = 1;  // begun, the last still open
    size_t kept = 1;
    starts_[0] = 0;
    size_t open = 0;  // where the last line begun starts
    size_t prefaulted = 0;
    for (size_t pos = 0; pos < size_;) {
        if (prefaulted < lines + kStep) {
            const size_t count =
                std::min(kPrefaultStarts, lengths_.size() - std::min(prefaulted, lengths_.size()));
            if (count != 0) prefault(lengths_.data() + prefaulted, count);
            prefaulted += kPrefaultStarts;
        }
        found[0] = static_cast<uint32_t>(open);
        size_t count = 1;
        const SplitStep step =
            findLineStarts(data_, pos, std::min(pos + kStep, size_), size_, found.data(), count);
        const size_t begun = count - 1;  // lines begun in the step: lines, lines + 1, ...
        writeLengths(found.data(), begun, lengths_.data() + lines - 1);
        for (size_t j = (kEvery - lines % kEvery) % kEvery; j < begun; j += kEvery) {
            starts_[kept++] = found[j + 1];
        }
        open = found[begun];
        lines += begun;
        pos = step.end;
        if (step.nul) {
            size_ = pos;
            break;
        }
    }
    if (lines > kMaxLines) throw EOutOfResources();
    // A terminator just before the NUL ends the text, so it starts no line.
    if (open >= size_) {
        if ((lines - 1) % kEvery == 0) --kept;
        --lines;
    }
    if (lines > 0) lengths_[lines - 1] = lengthByte(size_ - open);
    lines_ = lines;
    scanned_ = size_;
    lengths_.resize(lines);
    starts_.resize(kept);
    // The room made ahead of the split that no line took.
    giveBackPages(lengths_.data() + lines, lengths_.capacity() - lines);
    giveBackPages(starts_.data() + kept, (starts_.capacity() - kept) * sizeof(uint32_t));
}

void LineList::save(const std::string& name) const {
    const int n = count();
    std::string bytes;
    bytes.reserve(size_ + lines_);
    for (int i = 0; i < n; ++i) {
        bytes.append(lineAt(i));
        bytes.append("\r\n");
    }
    writeFile(name, bytes);
}

size_t LineList::memoryUsage() const {
    return (held_ ? held_.size() : owned_.size()) +
           (every_ == 1 ? lines_ : starts_.size()) * sizeof(uint32_t) + lengths_.size();
}

}  // namespace platform
