/*
 * Turns what the face reports into searches and meaning lookups on the loaded pair, and keeps the
 * state the face reads back when it draws. Typed text becomes query_, Edit1Change searches with
 * it, findSuggestions prepares what an empty list shows, and showOutcome moves the outcome into
 * view_ before the face redraws. A picked row goes through lookUpMeaning to the same showOutcome.
 * The handlers run this work under forms::guarded, but showDirection lets a failed load pass to
 * its caller.
 */
#include "forms/Unit2.h"

#include "forms/design.h"
#include "forms/guard.h"
#include "forms/row_text.h"
#include "lookup/suggestions.h"
#include "platform/system/errors.h"
#include "platform/text/cp1254.h"
#include "position/screen_fit.h"

TForm2* Form2 = nullptr;

// face_ is declared first, so the toolkit receives *this before the other members exist; building
// a face must not call back for rows or texts.
TForm2::TForm2(const std::string& folder, const forms::Toolkit& toolkit)
    : face_(toolkit.lookupWindowFace(*this)), folder_(folder) {
    face_->moveTo(forms::kLookupDesign.left, forms::kLookupDesign.top);
}

void TForm2::create(position::Point mainWindowPlace) {
    forms::guarded(*face_, [this, mainWindowPlace] { FormCreate(mainWindowPlace); });
}

void TForm2::FormCreate(position::Point mainWindowPlace) {
    const position::Place place = position::besideMainWindow(mainWindowPlace);
    face_->moveTo(place.left, place.top);
}

void TForm2::Edit1Change() {
    lookup::LookupOutcome outcome = lookup::search(dictionary_, query_);
    // Must come before showOutcome, which takes the outcome away and redraws the list with this
    // heading and these suggestions.
    findSuggestions(outcome);
    showOutcome(std::move(outcome));
}

void TForm2::findSuggestions(const lookup::LookupOutcome& outcome) {
    emptyListHeading_.clear();
    suggestions_.clear();
    suggestedEntries_.clear();
    pickedSuggestion_ = -1;
    if (outcome.loweredQuery->empty() || outcome.results->count() > 0) return;
    for (const uint32_t row : lookup::suggestions(dictionary_, *outcome.loweredQuery)) {
        const std::string_view entry = dictionary_.sozcuk().get(static_cast<int>(row));
        // Both lists grow together, so one index finds the row as drawn and the Windows-1254 bytes
        // that go back into the query.
        suggestedEntries_.emplace_back(entry);
        suggestions_.push_back(forms::rowText(entry));
    }
    emptyListHeading_ = suggestions_.empty() ? forms::kNothingMatched : forms::kSuggestionsHeading;
}

void TForm2::takeSuggestion(int i) {
    if (i < 0 || i >= static_cast<int>(suggestedEntries_.size())) return;
    // Copied first, because the search started below clears suggestedEntries_.
    query_ = suggestedEntries_[static_cast<size_t>(i)];
    face_->setQuery(platform::cp1254::toUtf8(query_));
    Edit1Change();
}

void TForm2::ListBox1Click() {
    showOutcome(lookup::lookUpMeaning(dictionary_, view_.results, view_.selected));
}

void TForm2::Button1Click() {
    close();
}

void TForm2::FormClose() {
    // The query and the results stay as they are; showDirection empties them at the next opening.
    view_.meaningBox.clear();
    meaningBoxText_.clear();
    face_->showView(false);
}

void TForm2::showDirection(const lookup::Direction& direction) {
    close();
    face_->setTexts({platform::cp1254::toUtf8(direction.caption),
                     platform::cp1254::toUtf8(direction.prompt),
                     platform::cp1254::toUtf8(direction.meaningHeading)});
    const bool emptied = !query_.empty();
    if (emptied) {
        // Emptying the box is a change of its text, which runs the search; the search of nothing
        // shows the emptied lists.
        query_.clear();
        face_->setQuery({});
        forms::guarded(*face_, [this] { Edit1Change(); });
    }
    view_.results.clear();
    view_.selected = -1;
    view_.meaningView.clear();
    // With the box already empty no search ran to redraw the face, so the cleared lists are shown
    // here.
    if (!emptied) showView(true);
    const position::Place place = position::placeOnScreens(face_->frame(), face_->screens());
    face_->moveTo(place.left, place.top);
    face_->showInFront();
    // Set before the load, so that if the load throws, takeBackFocus still brings this window to
    // the front after the error box.
    shown_ = true;
    // The pair is read with the window already on screen.
    dictionary_.load(direction, folder_);
}

void TForm2::queryChanged(std::u16string_view text) {
    // A character the code page lacks becomes NUL, which no dictionary line holds, so it
    // matches nothing.
    query_ = platform::cp1254::fromUtf16(text, '\0');
    forms::guarded(*face_, [this] { Edit1Change(); });
}

void TForm2::resultPicked(int row) {
    view_.selected = row;
    forms::guarded(*face_, [this] { ListBox1Click(); });
}

void TForm2::queryStep(int by) {
    if (view_.results.count() == 0) {
        // The pick ranges from -1, meaning none, to the last suggestion: with two suggestions,
        // Down from -1 gives 0, then 1, and a third Down changes nothing.
        const int picked = pickedSuggestion_ + by;
        if (picked >= -1 && picked < static_cast<int>(suggestions_.size())) {
            pickedSuggestion_ = picked;
            face_->showView(false);
        }
        return;
    }
    // With nothing selected (-1), Down gives row 0, while Up gives -2 and is dropped. On row 2 of
    // three, Down gives 3 and is dropped too.
    const int row = view_.selected + by;
    if (row >= 0 && row < view_.results.count()) resultPicked(row);
}

void TForm2::keyPressed(forms::KeyAction action) {
    switch (action) {
        case forms::KeyAction::putAway:
            okClicked();
            return;
        case forms::KeyAction::previousResult:
            queryStep(-1);
            return;
        case forms::KeyAction::nextResult:
            queryStep(1);
            return;
        case forms::KeyAction::takeSuggestion:
            if (pickedSuggestion_ >= 0) {
                forms::guarded(*face_, [this] { takeSuggestion(pickedSuggestion_); });
            }
            return;
    }
}

void TForm2::suggestionClicked(int i) {
    forms::guarded(*face_, [this, i] { takeSuggestion(i); });
}

std::string TForm2::resultListDescription() const {
    if (emptyListHeading_.empty()) {
        return forms::control(forms::kLookupDesign, "ListBox1").description;
    }
    // Heading H with suggestions a and b reads "H a, b".
    std::string description = emptyListHeading_;
    for (size_t i = 0; i < suggestions_.size(); ++i) {
        description += i == 0 ? " " : ", ";
        description += suggestions_[i];
    }
    return description;
}

void TForm2::okClicked() {
    forms::guarded(*face_, [this] { Button1Click(); });
}

void TForm2::closing() {
    shown_ = false;  // the face hides the window, or close() does
    forms::guarded(*face_, [this] { FormClose(); });
}

void TForm2::close() {
    closing();
    face_->hide();
}

void TForm2::takeBackFocus() {
    if (shown_) face_->showInFront();
}

void TForm2::showOutcome(lookup::LookupOutcome outcome) {
    // A lookup that fails part way is shown as far as it got, then the failure goes on to the
    // error box.
    const bool resultsChanged = outcome.results.has_value();
    // The outcome is moved from here on, so resultsChanged had to be read above.
    const std::optional<platform::EStringListError> failure = view_.apply(std::move(outcome));
    showView(resultsChanged);
    if (failure) throw *failure;
}

void TForm2::showView(bool resultsChanged) {
    // meaningBox() hands out a reference to this string, so it is converted before the face is
    // told to redraw.
    meaningBoxText_ = platform::cp1254::toUtf8(view_.meaningBox);
    face_->showView(resultsChanged);
}

bool TForm2::meaningBoxStale() const {
    return view_.results.count() == 0 && !meaningBoxText_.empty();
}

int TForm2::rowCount(List list) const {
    return list == List::results ? view_.results.count() : view_.meaningView.count();
}

std::string_view TForm2::line(List list, int i) const {
    // Faces ask while drawing, outside every guard: a line that is no longer there (a pair that
    // failed to load took the results' words with it) is drawn empty.
    try {
        if (list == List::results) return view_.results.get(dictionary_.sozcuk(), i);
        return view_.meaningView.get(i);
    } catch (const platform::Exception&) {
        return {};
    }
}

std::string TForm2::rowText(List list, int i) const {
    return forms::rowText(line(list, i));
}

std::string TForm2::rowTip(List list, int i) const {
    return forms::tipText(line(list, i));
}
