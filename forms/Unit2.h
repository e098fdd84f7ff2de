#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "forms/key_forwarder.h"
#include "forms/lines_model.h"
#include "lookup/dictionary.h"
#include "lookup/search.h"

// The lookup window: a query box, the list of entries that begin with the query, the meaning of
// the picked entry, and the chosen direction's dictionary pair. Typing runs the search, picking
// a result runs the meaning lookup; the window applies what each returns to `view`, which the
// controls then show. Created hidden; the main window's direction buttons retitle, empty, show and
// fill it.
class TForm2 : public QWidget {
public:
    // Reads the dictionary pairs in `folder`; empty for the current folder.
    explicit TForm2(const std::string& folder = {});

    // Runs the creation handler, which places the window beside the main window's place.
    void create(QPoint mainWindowPlace);

    void FormCreate(QPoint mainWindowPlace);
    void Edit1Change();
    void ListBox1Click();
    void Button1Click();
    void FormClose();

    // What a direction button does, in its order: closes the window, gives it the direction's
    // texts, empties the query box and both lists, shows it with the focus in the query box
    // (keys that still reach `keysFrom` meanwhile are passed on), and loads the pair.
    void showDirection(const lookup::Direction& direction, QWidget* keysFrom);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The components, named as the window's design names them (and their objects alike).
    QLabel* Label1;        // prompt above the query box
    QLabel* Label2;        // heading above the meaning view
    QLabel* Label3;        // heading above the result list
    QLineEdit* Edit1;      // query box
    QListView* ListBox1;   // result list
    QListView* ListBox2;   // meaning view
    QPushButton* Button1;  // "TAMAM"
    QLineEdit* Edit2;      // meaning box

    lookup::Dictionary dictionary;  // the word list `sozcuk` and the meaning list `anlam`
    lookup::LookupView view;        // what ListBox1, ListBox2 and Edit2 show

    void buildLayout();
    void loadPair(const lookup::Direction& direction);
    // Brings the window, about to be shown, onto a screen if part of it would be off every one.
    void keepOnScreens();
    // Takes what a search or a meaning lookup did into `view` and shows it, then reports its
    // failure, if any.
    void showOutcome(lookup::LookupOutcome outcome);
    // Shows `view` in the controls; selecting line 0 there is no user's pick.
    void showView(bool resultsChanged);
    void onSelectionChanged();

    std::string folder_;
    forms::LinesModel* results_;
    forms::LinesModel* meaning_;
    bool selecting_ = false;
    forms::KeyForwarder keyForwarder_;
};

extern TForm2* Form2;
