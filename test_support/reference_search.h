#pragma once

#include <string>
#include <string_view>

#include "platform/text/cp1254.h"
#include "platform/text/line_list.h"

// The search exactly as the lookup rules state it, step by step, with no index: a full pass
// over the word list, and a find from the top for every match. Tests compare the real search
// with it; the benchmark measures what the index saves.
struct ReferenceView {
    platform::LineList results;
    int selected = -1;
    platform::LineList meaningView;
    std::string meaningBox;
};

inline void referenceSearch(const platform::LineList& sozcuk, const platform::LineList& anlam,
                            std::string_view query, ReferenceView& view) {
    const std::string q = platform::cp1254::lowered(query);
    view.results.clear();
    view.selected = -1;
    view.meaningView.clear();
    if (q.empty()) {
        view.meaningBox.clear();
        return;
    }
    const int n = sozcuk.count();
    for (int i = 0; i < n; ++i) {
        const std::string cut(sozcuk.get(i).substr(0, q.size()));
        if (platform::cp1254::lowered(cut) != q) continue;
        view.results.append(sozcuk.get(i));
        const int k = sozcuk.find(view.results.get(0));
        view.meaningView.clear();
        view.meaningView.append(anlam.get(k));
        view.meaningBox = view.meaningView.get(0);
        view.selected = 0;
    }
}

// The meaning lookup as stated: find the selected result's text from the top.
inline void referenceShowMeaning(const platform::LineList& sozcuk, const platform::LineList& anlam,
                                 ReferenceView& view) {
    const int k = sozcuk.find(view.results.get(view.selected));
    view.meaningView.clear();
    view.meaningView.append(anlam.get(k));
    view.meaningBox = view.meaningView.get(0);
}
