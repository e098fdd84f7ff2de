#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "forms/lines_model.h"
#include "lookup/dictionary.h"
#include "lookup/search.h"

// The lookup window: a query box, the list of entries that begin with the query, the meaning of
// the picked entry, and the chosen direction's dictionary pair. Typing runs the search, picking
// a result runs the meaning lookup; both leave their outcome in `view`, which the controls then
// show. Created hidden; the main window's direction buttons retitle, empty, show and fill it.
class TForm2 : public QWidget {
public:
    // Reads the dictionary pairs in `folder`; empty for the current folder.
    explicit TForm2(const std::string& folder = {});

    // Runs the creation handler; called once the global reference is set.
    void create();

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

    void FormCreate();
    void Edit1Change();
    void ListBox1Click();
    void Button1Click();
    void FormClose();

    // Steps of the main window's direction buttons.
    void clearResults();
    void clearMeaningView();
    void loadPair(const lookup::Direction& direction);
    // Brings the window, about to be shown, onto a screen if part of it would be off every one.
    void keepOnScreens();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls show whatever a search or meaning lookup got to, also when it failed part way.
    struct ShowViewOnExit {
        ShowViewOnExit(TForm2* owner, bool newResults) : form(owner), resultsChanged(newResults) {}
        ~ShowViewOnExit() { form->showView(resultsChanged); }
        TForm2* form;
        bool resultsChanged;
    };

    void buildLayout();
    // Shows `view` in the controls; selecting line 0 there is no user's pick.
    void showView(bool resultsChanged);
    void onSelectionChanged();

    std::string folder_;
    forms::LinesModel* results_;
    forms::LinesModel* meaning_;
    bool selecting_ = false;
};

extern TForm2* Form2;
