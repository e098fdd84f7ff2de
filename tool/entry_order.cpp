#include "tool/entry_order.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <tuple>

#include "platform/text/cp1254.h"

namespace tool {
namespace {

// The text's first eight bytes as a number that sorts as they do, so that most comparisons of
// the sort are one of numbers.
std::uint64_t headOf(std::string_view text) {
    std::uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i) {
        head = (head << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return head;
}

// The lines of a file import made, each ended by CR LF.
std::vector<std::string_view> linesOf(const std::string& bytes) {
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        lines.emplace_back(bytes.data() + at, end - at);
        at = end + 2;
    }
    return lines;
}

}  // namespace

std::vector<uint32_t> firstLongerEntries(const lookup::FirstOccurrences& entries) {
    const size_t count = entries.size();
    // The entries lowered, one after another: every comparison below is then of plain bytes.
    std::vector<size_t> starts(count + 1);
    for (uint32_t order = 0; order < count; ++order) {
        starts[order + 1] = starts[order] + entries.firstText(order).size();
    }
    std::string lowered(starts[count], '\0');
    for (uint32_t order = 0; order < count; ++order) {
        const std::string_view entry = entries.firstText(order);
        std::transform(entry.begin(), entry.end(),
                       lowered.begin() + static_cast<std::ptrdiff_t>(starts[order]),
                       platform::cp1254::toLower);
    }
    const auto text = [&](uint32_t order) {
        return std::string_view(lowered).substr(starts[order], starts[order + 1] - starts[order]);
    };

    // Sorted, the entries that begin with an entry follow it at once.
    struct Key {
        std::uint64_t head;
        uint32_t order;
    };
    std::vector<Key> keys(count);
    for (uint32_t order = 0; order < count; ++order) keys[order] = {headOf(text(order)), order};
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.head != b.head) return a.head < b.head;
        return text(a.order) < text(b.order);
    });

    // The entries that the current one begins with, shortest first: each, once passed, hands
    // the earliest of the longer ones to the entry it begins with in turn.
    std::vector<uint32_t> first(count, kNoEntry);
    const auto earlier = [&entries](uint32_t a, uint32_t b) {
        if (a == kNoEntry) return b;
        if (b == kNoEntry) return a;
        return entries.firstLine(a) < entries.firstLine(b) ? a : b;
    };
    std::vector<uint32_t> open;
    const auto close = [&] {
        const uint32_t done = open.back();
        open.pop_back();
        if (!open.empty()) {
            first[open.back()] = earlier(first[open.back()], earlier(first[done], done));
        }
    };
    for (const Key& key : keys) {
        const std::string_view current = text(key.order);
        while (!open.empty() && !current.starts_with(text(open.back()))) close();
        open.push_back(key.order);
    }
    while (!open.empty()) close();
    return first;
}

ArrangeNotes arrangeEntries(PairBytes& pair, ArrangeSettings settings) {
    ArrangeNotes notes;
    const std::vector<std::string_view> words = linesOf(pair.words);
    const std::vector<std::string_view> meanings = linesOf(pair.meanings);
    const size_t count = words.size();
    lookup::FirstOccurrences seen(count);
    const platform::Buffer<uint32_t> orders = seen.ordersOfAll(
        count, [&words](size_t i) { return words[i]; },
        [](size_t i) { return static_cast<uint32_t>(i); });
    const std::vector<uint32_t> longer = firstLongerEntries(seen);

    const auto note = [&](size_t line, uint32_t earlierLine) {
        return EntryNote{pair.textLine(line + 1), pair.textLine(earlierLine + 1),
                         platform::cp1254::toUtf8(words[line]),
                         platform::cp1254::toUtf8(words[earlierLine])};
    };
    for (size_t i = 0; i < count; ++i) {
        const uint32_t first = seen.firstLine(orders[i]);
        const uint32_t longerOrder = longer[orders[i]];
        if (first != i) {
            if (notes.repeated++ < kShownNotes) notes.repeats.push_back(note(i, first));
        } else if (longerOrder != kNoEntry && seen.firstLine(longerOrder) < i) {
            if (notes.hidden++ < kShownNotes) {
                notes.hiddenEntries.push_back(note(i, seen.firstLine(longerOrder)));
            }
        }
    }
    if (!settings.merge && !settings.wordsFirst) return notes;

    // Each line kept, with its place in the new order: the earliest line of the longer entries
    // that begin with it, when that comes before it, and then the shorter first.
    const bool merge = settings.merge && notes.repeated > 0;
    struct Place {
        uint32_t key;
        uint32_t length;
        uint32_t line;
        bool operator<(const Place& other) const {
            return std::tie(key, length, line) < std::tie(other.key, other.length, other.line);
        }
    };
    std::vector<Place> places;
    places.reserve(count);
    bool reordered = false;
    for (uint32_t i = 0; i < count; ++i) {
        if (merge && seen.firstLine(orders[i]) != i) continue;
        const uint32_t longerOrder = longer[orders[i]];
        const uint32_t key = longerOrder == kNoEntry ? i : std::min(i, seen.firstLine(longerOrder));
        if (key < i) {
            ++notes.moved;
            reordered = true;
        }
        places.push_back({key, static_cast<uint32_t>(words[i].size()), i});
    }
    if (!merge && !reordered) return notes;
    if (reordered) std::sort(places.begin(), places.end());

    // The meanings of each entry's repeats, in file order, after the first's.
    std::vector<uint32_t> nextRepeat;
    if (merge) {
        nextRepeat.assign(count, kNoEntry);
        std::vector<uint32_t> lastOf(seen.size(), kNoEntry);
        for (uint32_t i = 0; i < count; ++i) {
            if (lastOf[orders[i]] != kNoEntry) nextRepeat[lastOf[orders[i]]] = i;
            lastOf[orders[i]] = i;
        }
        notes.merged = notes.repeated;
    }
    std::string newWords;
    std::string newMeanings;
    newWords.reserve(pair.words.size());
    newMeanings.reserve(pair.meanings.size());
    for (const Place& place : places) {
        newWords += words[place.line];
        newWords += "\r\n";
        newMeanings += meanings[place.line];
        if (merge) {
            bool any = !meanings[place.line].empty();
            for (uint32_t k = nextRepeat[place.line]; k != kNoEntry; k = nextRepeat[k]) {
                if (meanings[k].empty()) continue;
                if (any) newMeanings += "; ";
                newMeanings += meanings[k];
                any = true;
            }
        }
        newMeanings += "\r\n";
    }
    pair.words = std::move(newWords);
    pair.meanings = std::move(newMeanings);
    return notes;
}

}  // namespace tool
