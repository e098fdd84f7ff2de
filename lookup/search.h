#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/dictionary.h"
#include "platform/system/errors.h"
#include "platform/text/line_list.h"

namespace lookup {

// The result list: entries of the word list, named by their line numbers so that a search
// with many results copies no text.
class ResultList {
public:
    int count() const { return static_cast<int>(rows_.size()); }
    // Entry i's line number in the word list; fails with EStringListError.
    int row(int i) const;
    // Entry i's text; fails with EStringListError.
    std::string_view get(const platform::LineList& words, int i) const;
    void assign(std::vector<uint32_t> rows) { rows_ = std::move(rows); }
    void clear() { rows_.clear(); }

private:
    std::vector<uint32_t> rows_;
};

// What one search or meaning lookup did, for the window to apply to what it shows. A part is
// set only when the step changed it. A step that fails stops there: `failure` says why, and the
// parts hold what the steps before it did.
struct LookupOutcome {
    std::optional<std::string> loweredQuery;
    std::optional<ResultList> results;
    std::optional<int> selected;
    std::optional<platform::LineList> meaningView;
    std::optional<std::string> meaningBox;
    std::optional<platform::EStringListError> failure;
};

// What the lookup window shows: the result list with its selection, the meaning view (nothing
// or the one meaning shown) and the meaning box.
struct LookupView {
    std::string loweredQuery;
    ResultList results;
    int selected = -1;
    platform::LineList meaningView;
    std::string meaningBox;

    // Takes the parts the outcome set and keeps the others; returns its failure, the caller's to
    // report.
    std::optional<platform::EStringListError> apply(LookupOutcome&& outcome);
};

// The search, run on every change of the query text (Windows-1254 bytes): every entry whose
// beginning equals the query with case ignored, in word-list order and duplicates included; the
// first one selected and its meaning shown. No match keeps the meaning box as it was; an empty
// query empties it. A meaning list too short for the first result fails with EStringListError,
// after listing that one result, unselected, with an empty meaning view.
LookupOutcome search(const Dictionary& dictionary, std::string_view query);

// The meaning lookup of result `selected`: the meaning of the entry's first occurrence in the
// word list, case ignored. Fails with EStringListError when `selected` is no result, before
// changing anything, or when the meaning list is too short, after emptying the meaning view;
// the meaning box keeps what it showed.
LookupOutcome lookUpMeaning(const Dictionary& dictionary, const ResultList& results, int selected);

// For every result in order, the entry and the meaning that picking it shows, in one pass: the
// results are the only entries that begin with the query, so an entry's first occurrence in
// the word list is its first occurrence among them. Fails as lookUpMeaning does at the first
// result whose meaning cannot be had, after `visit` has seen the ones before it.
void visitResultMeanings(
    const Dictionary& dictionary, const ResultList& results,
    const std::function<void(std::string_view entry, std::string_view meaning)>& visit);

}  // namespace lookup
