#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "forms/faces.h"
#include "lookup/dictionary.h"
#include "lookup/search.h"

// The lookup window: a query box, the list of entries that begin with the query, the meaning of
// the picked entry, and the chosen direction's dictionary pair. Typing runs the search, picking
// a result runs the meaning lookup; the window applies what each returns to its view, which the
// face then shows. Created hidden; the main window's direction buttons retitle, empty, show and
// fill it.
class TForm2 {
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
    // query box (keys still typed into `keysFrom` are passed on), and loads the pair.
    void showDirection(const lookup::Direction& direction, const forms::MainWindowFace& keysFrom);

    // What the face reports, each handled under the guard.
    // The query box's text changed to `text`.
    void queryChanged(std::u16string_view text);
    // The user picked row `row` of the result list, with the mouse or the keyboard.
    void resultPicked(int row);
    // Up (-1) or Down (+1) in the query box: the pick moves through the results while typing
    // goes on. Nothing happens past either end.
    void queryStep(int by);
    void okClicked();
    // The close box; the face hides the window afterwards.
    void closing();

    // What the face shows.
    enum class List { results, meaning };
    int rowCount(List list) const;
    // Row i's text, as much of it as a row shows, and whole as far as a tooltip takes it (UTF-8).
    std::string rowText(List list, int i) const;
    std::string rowTip(List list, int i) const;
    int selectedResult() const { return view_.selected; }  // -1: none
    const std::string& meaningBox() const { return meaningBoxText_; }
    // Whether the meaning box shows a meaning no listed result has: nothing matched the query,
    // and the box keeps what an earlier query found. The face shows it dimmed then, so that it
    // is not read as the meaning of what was typed.
    bool meaningBoxStale() const;

    forms::LookupWindowFace& face() { return *face_; }
    const forms::LookupWindowFace& face() const { return *face_; }

private:
    // Takes what a search or a meaning lookup did into the view and shows it, then reports its
    // failure, if any.
    void showOutcome(lookup::LookupOutcome outcome);
    void showView(bool resultsChanged);
    std::string_view line(List list, int i) const;
    void close();

    std::unique_ptr<forms::LookupWindowFace> face_;
    std::string folder_;
    std::string query_;              // the query box's text, Windows-1254
    lookup::Dictionary dictionary_;  // the word list `sozcuk` and the meaning list `anlam`
    lookup::LookupView view_;        // what ListBox1, ListBox2 and Edit2 show
    std::string meaningBoxText_;     // the meaning box as shown, UTF-8
};

extern TForm2* Form2;
