// The scanner's block passes (line_scan.h), written once over a vector width: each source that
// includes this instantiates them for the instructions it is built with. Everything here has
// internal linkage, so that the copies for different instructions never mix.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/text/line_scan.h"
#include "platform/text/line_scan_variants.h"

namespace platform {
namespace {

// Lanes: kWidth bytes at a time, with
//   Vector load(p), splat(c), eq(a, b), either(a, b), both(a, b), butNot(a, b) (a and not b)
//   uint32_t mask(v) (bit i: byte i's top bit), size_t count(uint64_t)
template <typename Lanes>
struct Blocks {
    using V = typename Lanes::Vector;
    static constexpr int kParts = 64 / Lanes::kWidth;

    struct Masks {
        uint64_t ends = 0;
        uint64_t nul = 0;
    };

    static Masks endsAndNul(const char* text) {
        const V cr = Lanes::splat('\r');
        const V lf = Lanes::splat('\n');
        const V zero = Lanes::splat('\0');
        Masks masks;
        for (int part = 0; part < kParts; ++part) {
            const char* p = text + part * Lanes::kWidth;
            const V here = Lanes::load(p);
            const V next = Lanes::load(p + 1);
            const V isEnd = Lanes::either(Lanes::eq(here, lf),
                                          Lanes::butNot(Lanes::eq(here, cr), Lanes::eq(next, lf)));
            const int shift = part * Lanes::kWidth;
            masks.ends |= uint64_t{Lanes::mask(isEnd)} << shift;
            masks.nul |= uint64_t{Lanes::mask(Lanes::eq(here, zero))} << shift;
        }
        return masks;
    }

    static size_t starts(const char* text, size_t pos, size_t to, size_t size, uint32_t* out,
                         size_t& lines) {
        size_t written = lines;
        // The byte after a block tells a CR LF from a lone CR, and an end at the text's last
        // byte starts no line.
        for (; pos + 64 <= to && pos + 65 <= size; pos += 64) {
            const Masks masks = endsAndNul(text + pos);
            if (masks.nul != 0) break;
            for (uint64_t bits = masks.ends; bits != 0; bits &= bits - 1) {
                out[written++] = static_cast<uint32_t>(pos + std::countr_zero(bits) + 1);
            }
        }
        lines = written;
        return pos;
    }

    struct Set {
        V bytes[4];
        bool any;
        explicit Set(const ByteSet& set) : any(set.any) {
            for (int b = 0; b < 4; ++b) bytes[b] = Lanes::splat(set.bytes[b]);
        }
        V has(V v) const {
            return Lanes::either(Lanes::either(Lanes::eq(v, bytes[0]), Lanes::eq(v, bytes[1])),
                                 Lanes::either(Lanes::eq(v, bytes[2]), Lanes::eq(v, bytes[3])));
        }
    };

    static BlockScan scan(const char* text, size_t pos, size_t end, const ByteSet& firstBytes,
                          const ByteSet& secondBytes, size_t& ends, LineStart* found, size_t room) {
        const Set first(firstBytes);
        const Set second(secondBytes);
        size_t written = 0;
        for (; pos + 66 <= end && written + 64 <= room; pos += 64) {
            const Masks masks = endsAndNul(text + pos);
            if (masks.nul != 0) return {pos, written, true};
            uint64_t wanted = ~uint64_t{0};
            if (!first.any || !second.any) {
                wanted = 0;
                for (int part = 0; part < kParts; ++part) {
                    const char* p = text + pos + part * Lanes::kWidth;
                    V isWanted = first.any ? Lanes::splat('\xFF') : first.has(Lanes::load(p + 1));
                    if (!second.any)
                        isWanted = Lanes::both(isWanted, second.has(Lanes::load(p + 2)));
                    wanted |= uint64_t{Lanes::mask(isWanted)} << (part * Lanes::kWidth);
                }
            }
            for (uint64_t bits = masks.ends & wanted; bits != 0; bits &= bits - 1) {
                const auto k = static_cast<unsigned>(std::countr_zero(bits));
                found[written++] = {pos + k + 1,
                                    ends + Lanes::count(masks.ends & (~uint64_t{0} >> (63 - k)))};
            }
            ends += Lanes::count(masks.ends);
        }
        return {pos, written, false};
    }

    static size_t skip(const char* text, size_t pos, size_t end, size_t& need) {
        for (; pos + 65 <= end; pos += 64) {
            const Masks masks = endsAndNul(text + pos);
            if (masks.nul != 0) break;
            const size_t count = Lanes::count(masks.ends);
            if (count >= need) break;
            need -= count;
        }
        return pos;
    }

    static uint64_t endsIn(const char* text, bool& nul) {
        const Masks masks = endsAndNul(text);
        nul = masks.nul != 0;
        if (!nul) return masks.ends;
        const auto first = static_cast<unsigned>(std::countr_zero(masks.nul));
        return masks.ends & ((uint64_t{1} << first) - 1);
    }
};

// This build's passes, under `name`.
template <typename Lanes>
BlockPasses passesOf(const char* name) {
    return {name, &Blocks<Lanes>::starts, &Blocks<Lanes>::scan, &Blocks<Lanes>::skip,
            &Blocks<Lanes>::endsIn};
}

}  // namespace
}  // namespace platform
