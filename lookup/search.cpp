#include "lookup/search.h"

#include "lookup/first_occurrences.h"
#include "platform/cp1254.h"
#include "platform/errors.h"

namespace lookup {
namespace {

void showMeaningOf(const Dictionary& dictionary, int k, LookupView& view) {
    view.meaningView.clear();
    view.meaningView.append(dictionary.anlam().get(k));
    view.meaningBox = view.meaningView.get(0);
}

}  // namespace

int ResultList::row(int i) const {
    if (i < 0 || i >= count()) throw platform::EStringListError(i);
    return static_cast<int>(rows_[i]);
}

std::string_view ResultList::get(const platform::LineList& words, int i) const {
    return words.get(row(i));
}

void search(const Dictionary& dictionary, std::string_view query, LookupView& view) {
    view.loweredQuery = platform::cp1254::lowered(query);
    view.results.clear();
    view.selected = -1;
    view.meaningView.clear();
    if (view.loweredQuery.empty()) {
        view.meaningBox.clear();
        return;
    }
    std::vector<uint32_t> rows = dictionary.matches(view.loweredQuery);
    if (rows.empty()) return;

    // The first result is its own first occurrence: an earlier entry equal to it with case
    // ignored would have matched the query too, and come first.
    const int first = static_cast<int>(rows.front());
    if (!dictionary.anlam().has(first)) {
        view.results.assign({rows.front()});
        throw platform::EStringListError(first);
    }
    view.results.assign(std::move(rows));
    showMeaningOf(dictionary, first, view);
    view.selected = 0;
}

void visitResultMeanings(
    const Dictionary& dictionary, const LookupView& view,
    const std::function<void(std::string_view entry, std::string_view meaning)>& visit) {
    FirstOccurrences firstLines(static_cast<size_t>(view.results.count()));
    for (int i = 0; i < view.results.count(); ++i) {
        const int row = view.results.row(i);
        const std::string_view entry = dictionary.sozcuk().get(row);
        const auto first =
            static_cast<int>(firstLines.firstLineOf(entry, static_cast<uint32_t>(row)));
        visit(entry, dictionary.anlam().get(first));
    }
}

void showMeaning(const Dictionary& dictionary, LookupView& view) {
    const int row = view.results.row(view.selected);
    showMeaningOf(dictionary, dictionary.firstOccurrence(row), view);
}

}  // namespace lookup
