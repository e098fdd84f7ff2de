#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/faces.h"
#include "lookup/dictionary.h"
#include "lookup/search.h"

// The lookup window: a query box, the list of entries that begin with the query, the meaning of
// the picked entry, and the chosen direction's dictionary pair. Typing runs the search, picking
// a result runs the meaning lookup; the window applies what each returns to its view, which the
// face then shows. Created hidden; the main window's direction buttons retitle, empty, show and
// fill it.
class TForm2 : public forms::LookupWindowEvents {
public:
    // Reads the dictionary pairs in `folder` ("" for the current one); drawn by `toolkit`'s face.
    TForm2(const std::string& folder, const forms::Toolkit& toolkit);

    // Runs the creation handler, which places the window beside the main window's place.
    void create(position::Point mainWindowPlace);

    void FormCreate(position::Point mainWindowPlace);
    void Edit1Change();
    void ListBox1Click();
    void Button1Click();
    void FormClose();

    // What a direction button does, in its order: closes the window, gives it the direction's
    // texts, empties the query box and both lists, shows it in front with the focus in the
    // query box, and loads the pair.
    void showDirection(const lookup::Direction& direction);

    // Puts the window in front again with the focus in the query box, when it is shown: after an
    // error box over the main window.
    void takeBackFocus();

    // What the face reports, each handled under the guard.
    void queryChanged(std::u16string_view text) override;
    void resultPicked(int row) override;
    void keyPressed(forms::KeyAction action) override;
    void suggestionClicked(int i) override;
    void okClicked() override;
    void closing() override;
    // Up (-1) or Down (+1) in the query box: the pick moves through the results while typing
    // goes on. Nothing happens past either end. With no results, it moves through the
    // suggestions instead, and Up from the first one leaves them.
    void queryStep(int by);

    // What the face shows.
    int rowCount(List list) const override;
    std::string rowText(List list, int i) const override;
    std::string rowTip(List list, int i) const override;
    int selectedResult() const override { return view_.selected; }
    const std::string& meaningBox() const override { return meaningBoxText_; }
    bool meaningBoxStale() const override;
    const std::string& emptyListHeading() const override { return emptyListHeading_; }
    const std::vector<std::string>& suggestions() const override { return suggestions_; }
    int pickedSuggestion() const override { return pickedSuggestion_; }
    std::string resultListDescription() const override;

    forms::LookupWindowFace& face() { return *face_; }
    const forms::LookupWindowFace& face() const { return *face_; }

private:
    // Takes what a search or a meaning lookup did into the view and shows it, then reports its
    // failure, if any.
    void showOutcome(lookup::LookupOutcome outcome);
    void showView(bool resultsChanged);
    // What the empty result list shows after a search with this outcome.
    void findSuggestions(const lookup::LookupOutcome& outcome);
    // Puts suggestion i in the query box, which runs the search as typing would.
    void takeSuggestion(int i);
    std::string_view line(List list, int i) const;
    void close();

    std::unique_ptr<forms::LookupWindowFace> face_;
    std::string folder_;
    std::string query_;              // the query box's text, Windows-1254
    lookup::Dictionary dictionary_;  // the word list `sozcuk` and the meaning list `anlam`
    lookup::LookupView view_;        // what ListBox1, ListBox2 and Edit2 show
    std::string meaningBoxText_;     // the meaning box as shown, UTF-8
    std::string emptyListHeading_;   // UTF-8, as the face draws them
    std::vector<std::string> suggestions_;
    std::vector<std::string> suggestedEntries_;  // the same, Windows-1254, for the query box
    int pickedSuggestion_ = -1;
    bool shown_ = false;
};

extern TForm2* Form2;
