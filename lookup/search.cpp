/*
 * Turns a query or a picked result into a LookupOutcome, without touching what is on screen;
 * LookupView::apply then moves the parts that were set into the view. Results travel as line
 * numbers, and each meaning is read from the line where its entry first occurs. A missing meaning
 * is tested with has() and reported in the outcome, whereas ResultList::row throws.
 */
#include "lookup/search.h"

#include "lookup/first_occurrences.h"
#include "platform/text/cp1254.h"

namespace lookup {
namespace {

// The meaning view holding `meaning` alone, and the meaning box showing it.
void showMeaningIn(LookupOutcome& outcome, std::string_view meaning) {
    outcome.meaningView.emplace().append(meaning);
    outcome.meaningBox.emplace(meaning);
}

}  // namespace

int ResultList::row(int i) const {
    // The test comes before the indexing because rows_[i] checks nothing itself.
    if (i < 0 || i >= count()) throw platform::EStringListError(i);
    return static_cast<int>(rows_[i]);
}

std::string_view ResultList::get(const platform::LineList& words, int i) const {
    return words.get(row(i));
}

std::optional<platform::EStringListError> LookupView::apply(LookupOutcome&& outcome) {
    // An unset part means "unchanged", not "empty": an emptied part arrives as a set but empty
    // value.
    if (outcome.loweredQuery) loweredQuery = std::move(*outcome.loweredQuery);
    if (outcome.results) results = std::move(*outcome.results);
    if (outcome.selected) selected = *outcome.selected;
    if (outcome.meaningView) meaningView = std::move(*outcome.meaningView);
    if (outcome.meaningBox) meaningBox = std::move(*outcome.meaningBox);
    return std::move(outcome.failure);
}

LookupOutcome search(const Dictionary& dictionary, std::string_view query) {
    LookupOutcome outcome;
    // A reference into the outcome, valid while loweredQuery is not set again.
    const std::string& lowered = outcome.loweredQuery.emplace(platform::cp1254::lowered(query));
    ResultList& results = outcome.results.emplace();
    outcome.selected = -1;
    outcome.meaningView.emplace();
    if (lowered.empty()) {
        outcome.meaningBox.emplace();
        return outcome;
    }
    std::vector<uint32_t> rows = dictionary.matches(lowered);
    // The results, selection and meaning view are already set to empty here; meaningBox stays
    // unset, so apply() keeps the old text.
    if (rows.empty()) return outcome;

    // The first result is its own first occurrence: an earlier entry equal to it with case
    // ignored would have matched the query too, and come first.
    const int first = static_cast<int>(rows.front());
    if (!dictionary.anlam().has(first)) {
        // Leaves `selected` at -1, so the single listed result is not highlighted.
        results.assign({rows.front()});
        outcome.failure.emplace(first);
        return outcome;
    }
    // Moves the rows away, so `first` had to be taken before this.
    results.assign(std::move(rows));
    showMeaningIn(outcome, dictionary.anlam().get(first));
    outcome.selected = 0;
    return outcome;
}

LookupOutcome lookUpMeaning(const Dictionary& dictionary, const ResultList& results, int selected) {
    LookupOutcome outcome;
    if (selected < 0 || selected >= results.count()) {
        outcome.failure.emplace(selected);
        return outcome;
    }
    // row() cannot throw here, as `selected` was checked above.
    const int first = dictionary.firstOccurrence(results.row(selected));
    if (!dictionary.anlam().has(first)) {
        outcome.meaningView.emplace();
        outcome.failure.emplace(first);
        return outcome;
    }
    showMeaningIn(outcome, dictionary.anlam().get(first));
    return outcome;
}

void visitResultMeanings(
    const Dictionary& dictionary, const ResultList& results,
    const std::function<void(std::string_view entry, std::string_view meaning)>& visit) {
    // Remembers entries across the loop, which saves a firstOccurrence() search of the dictionary
    // for each result.
    FirstOccurrences firstLines(static_cast<size_t>(results.count()));
    for (int i = 0; i < results.count(); ++i) {
        const int row = results.row(i);
        const std::string_view entry = dictionary.sozcuk().get(row);
        const auto first =
            static_cast<int>(firstLines.firstLineOf(entry, static_cast<uint32_t>(row)));
        visit(entry, dictionary.anlam().get(first));
    }
}

}  // namespace lookup
