#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "lookup/row_gaps.h"
#include "platform/text/line_list.h"

namespace lookup {

// The word list's entries sorted by their first three letters read without case or accents, each
// such beginning's entries in file order: the suggestions read only the beginnings that can be
// near a query, however long the list. Made when a query first finds nothing, as most sessions
// never need it. Rows are kept as the gaps between them, a byte or two each.
class SuggestionIndex {
public:
    explicit SuggestionIndex(const platform::LineList& words);

    // Letters are numbered: 0 for no letter (past an entry's end), then the plain letters found
    // in entries' beginnings, the most frequent first, and last one number for all the rarer
    // bytes together.
    int letters() const { return letters_; }
    int numberOf(char plainByte) const { return numberOf_[static_cast<unsigned char>(plainByte)]; }
    int others() const { return letters_ - 1; }
    // The plain byte a number stands for; none for 0 and for the others.
    char letterOf(int number) const { return letterOf_[static_cast<size_t>(number)]; }

    // Calls `visit` with the row of every entry whose first three letters are numbered a, b, c,
    // in file order.
    template <typename Visit>
    void forEachRow(int a, int b, int c, Visit&& visit) const {
        const uint32_t id = static_cast<uint32_t>((a * letters_ + b) * letters_ + c);
        const auto at = std::lower_bound(beginnings_.begin(), beginnings_.end(), id);
        if (at == beginnings_.end() || *at != id) return;
        const size_t k = static_cast<size_t>(at - beginnings_.begin());
        const uint8_t* p = gaps_.data() + starts_[k];
        const uint8_t* end = gaps_.data() + starts_[k + 1];
        uint32_t row = 0;
        bool first = true;
        while (p < end) {
            const uint32_t gap = row_gaps::read(p);
            row = first ? gap : row + gap;
            first = false;
            visit(row);
        }
    }

    size_t memoryUsage() const;

private:
    int letters_ = 1;
    std::array<uint8_t, 256> numberOf_{};
    std::array<char, 256> letterOf_{};
    std::vector<uint32_t> beginnings_;  // the numbered beginnings that entries have, ascending
    std::vector<uint32_t> starts_;      // where each one's gaps start in gaps_, and their end
    std::vector<uint8_t> gaps_;         // rows as gaps from the one before, 7 bits a byte
};

}  // namespace lookup
