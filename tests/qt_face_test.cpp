/*
 * Works the program's two windows with simulated clicks and keys and checks their texts, lists,
 * focus, places and pictures. The fixture puts dictionary pairs into a temporary folder, start()
 * brings up the forms, and the texts of error boxes collect in errors. The picture and the
 * position file are read during start(), so tests prepare them before it; a pair is loaded by the
 * click on a direction button, so it can be changed up to that click. The closing tests call
 * forms::errorText directly, without a window.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "forms/guard.h"
#include "qt/empty_list_area.h"
#include "qt/error_box.h"
#include "test_support/bitmap_file.h"
#include "test_support/controls.h"
#include "test_support/held_windows.h"
#include "test_support/temp_dir.h"
#include "test_support/window_test.h"

namespace {

using Lines = std::vector<std::string>;

// Gives -1 when no row is selected. It looks at the selection and not at the current index, since
// a list can have a current row that is not selected.
int selectedRow(QListView* list) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

using test_support::rowsOf;

// Both directions' pairs beside the picture; a test may write the position file.
class FormsTest : public test_support::WindowTest {
protected:
    // Button1 loads idic.vux with edic.vux, and Button2 loads eziv.vux with iziv.vux. Tests that
    // need other rows write over these files before they click.
    void SetUp() override {
        WindowTest::SetUp();
        writePair("idic.vux", {"water", "stone"}, "edic.vux", {"first meaning", "second meaning"});
        writePair("eziv.vux", {"nen", "sarn"}, "iziv.vux", {"water", "stone"});
    }

    // A word and its meaning are tied together by line number alone. The two lists may differ in
    // length, which is how a test makes a meaning file that is too short.
    void writePair(const char* wordFile, const Lines& words, const char* meaningFile,
                   const Lines& meanings) {
        dir.write(wordFile, TempDir::crlfLines(words));
        dir.write(meaningFile, TempDir::crlfLines(meanings));
    }

    // Keys go straight to the query box, whatever has the focus, and add to the text already
    // there. The box changes letter by letter, so results of the shorter queries pass through the
    // window first and can leave a meaning behind in Edit2.
    void type(const QString& text) {
        QTest::keyClicks(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1"),
                         text);
    }
};

}  // namespace

TEST_F(FormsTest, StartsWithTitlesPictureAndDesignedPlaceOnFirstRun) {
    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(test_support::mainWindow()->windowTitle(), "Marudin");
    EXPECT_EQ(test_support::control<QLabel>(test_support::mainWindow(), "Label1")->text(),
              "MARUDIN");
    EXPECT_EQ(test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->text(),
              "İngilizce - Elfçe");
    EXPECT_EQ(test_support::control<QPushButton>(test_support::mainWindow(), "Button2")->text(),
              "Elfçe - İngilizce");
    EXPECT_EQ(test_support::mainWindow()->size(), QSize(398, 146));
    EXPECT_EQ(test_support::control<QLabel>(test_support::mainWindow(), "Image1")->geometry(),
              QRect(0, 0, 398, 146));
    EXPECT_FALSE(
        test_support::control<QLabel>(test_support::mainWindow(), "Image1")->pixmap().isNull());
    // No position file exists yet, so this is the designed place. The lookup window lies 145 to
    // the right and 27 below it: 401 + 145 = 546 and 665 + 27 = 692.
    EXPECT_EQ(test_support::mainWindow()->pos(), QPoint(401, 665));
    // Both windows exist after start(), but the lookup window stays hidden until a direction
    // button is clicked.
    EXPECT_FALSE(test_support::lookupWindow()->isVisible());
    EXPECT_EQ(test_support::lookupWindow()->pos(), QPoint(546, 692));
    EXPECT_EQ(test_support::lookupWindow()->size(), QSize(250, 253));
    EXPECT_EQ(test_support::control<QLabel>(test_support::lookupWindow(), "Label3")->text(),
              "Kelime");
    EXPECT_EQ(test_support::control<QPushButton>(test_support::lookupWindow(), "Button1")->text(),
              "TAMAM");
}

// Each button's caption, measured in the font the button really got (the design's face is
// substituted, and the substitute may be wider), lies inside the style's room for the button's
// contents; a button whose caption fits keeps its designed size. Qt scales the whole window, so
// a caption that fits at 100 % fits at every scale.
TEST_F(FormsTest, EveryButtonsCaptionLiesInsideTheButton) {
    start();
    const std::pair<QWidget*, const char*> buttons[] = {{test_support::mainWindow(), "Button1"},
                                                        {test_support::mainWindow(), "Button2"},
                                                        {test_support::lookupWindow(), "Button1"}};
    for (const auto& [window, name] : buttons) {
        auto* button = test_support::control<QPushButton>(window, name);
        SCOPED_TRACE(button->text().toStdString());
        QStyleOptionButton option;
        // initFrom copies the state, rectangle and font that widgets have in common, but not the
        // caption, which is set separately below.
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        // The advance is how far the text moves the pen, while the bounding rectangle covers the
        // ink, which can reach beyond it, so both widths are held against the room.
        EXPECT_LE(metrics.horizontalAdvance(button->text()), contents.width());
        EXPECT_LE(metrics.boundingRect(button->text()).width(), contents.width());
        EXPECT_LE(metrics.height(), contents.height());
    }
    EXPECT_EQ(test_support::control<QPushButton>(test_support::lookupWindow(), "Button1")->size(),
              QSize(75, 25));
}

TEST_F(FormsTest, TypicalLookup) {
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    ASSERT_TRUE(test_support::lookupWindow()->isVisible());
    EXPECT_EQ(test_support::lookupWindow()->windowTitle(), "İngilizce - Elfçe");
    EXPECT_EQ(test_support::control<QLabel>(test_support::lookupWindow(), "Label1")->text(),
              "İngilizce Sözcük Girin");
    EXPECT_EQ(test_support::control<QLabel>(test_support::lookupWindow(), "Label2")->text(),
              "Elfçe Anlamı");
    type("st");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList{"stone"});
    EXPECT_EQ(
        selectedRow(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")), 0);
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox2")),
              QStringList{"second meaning"});
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "second meaning");

    // "TAMAM" hides the window and empties only the meaning box.
    test_support::control<QPushButton>(test_support::lookupWindow(), "Button1")->click();
    EXPECT_FALSE(test_support::lookupWindow()->isVisible());
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(), "");
    // The query and its results survive hiding, unlike the meaning box.
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->text(),
              "st");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList{"stone"});
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FormsTest, SearchOutcomesShowInTheLists) {
    writePair("idic.vux", {"Apple", "apricot", "Map", "ap", "a", "APPLE"}, "edic.vux",
              {"m0", "m1", "m2", "m3", "m4", "m5"});
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    type("AP");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              (QStringList{"Apple", "apricot", "ap", "APPLE"}));
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "m0");

    // A pick with the mouse, then with the keyboard; a later duplicate shows the first's meaning.
    QListView* list = test_support::control<QListView>(test_support::lookupWindow(), "ListBox1");
    // The click goes to the viewport because an item view takes its mouse events there, and
    // visualRect is given in the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "m1");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox2")),
              QStringList{"m1"});
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(selectedRow(list), 3);
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "m0");

    // Up and Down in the query box move through the results too.
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setFocus();
    QTest::keyClick(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1"),
                    Qt::Key_Up);
    EXPECT_EQ(selectedRow(list), 2);
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "m3");
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->text(),
              "AP");

    // "APx" matches nothing, which empties both lists but leaves the last meaning in Edit2.
    // Emptying the query is what clears that box.
    type("x");
    EXPECT_EQ(rowsOf(list), QStringList());
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox2")),
              QStringList());
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "m3");
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->clear();
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(), "");
    EXPECT_EQ(errors, QStringList());
}

// A list longer than its view: the keys bring the row they pick into view, and a click on a
// row drawn after scrolling picks that row.
TEST_F(FormsTest, ALongResultListShowsThePickedRowAndAClickTakesTheRowDrawnThere) {
    Lines words, meanings;
    for (int i = 0; i < 500; ++i) {
        // Counting from 1000 gives the words equal lengths, and word i has the meaning "m"
        // followed by i, so a row number can be checked through the meaning shown.
        words.push_back("a" + std::to_string(1000 + i));
        meanings.push_back("m" + std::to_string(i));
    }
    writePair("idic.vux", words, "edic.vux", meanings);
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    type("a");
    QListView* list = test_support::control<QListView>(test_support::lookupWindow(), "ListBox1");
    QLineEdit* meaning = test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2");
    // contains() wants the whole rectangle of the row inside the viewport, so a row cut off at an
    // edge counts as not shown.
    const auto shown = [&](int row) {
        return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
    };
    // Asserted because the row numbers used below depend on it.
    ASSERT_EQ(list->model()->rowCount(), 500);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(499));

    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(selectedRow(list), 499);
    EXPECT_TRUE(shown(499));
    EXPECT_FALSE(shown(0));
    QTest::keyClick(list, Qt::Key_PageUp);
    const int paged = selectedRow(list);
    // How many rows a page holds depends on the font and the style, so the test asks only that the
    // selection moved up and is in view.
    EXPECT_LT(paged, 499);
    EXPECT_TRUE(shown(paged));
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(selectedRow(list), 0);
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(meaning->text(), "m0");

    // Two pages down from row 0 put the selection well into the list, so the click below is tried
    // on a view that has moved from its top.
    QTest::keyClick(list, Qt::Key_PageDown);
    QTest::keyClick(list, Qt::Key_PageDown);
    const int scrolledTo = selectedRow(list);
    // Keeps the row clicked below, scrolledTo - 1, away from row 0, which is where the paging
    // began.
    ASSERT_GT(scrolledTo, 1);
    // The row just above the selected one is used: it is in view, and since it is not selected
    // yet, the click has to change the selection.
    const QRect place = list->visualRect(list->model()->index(scrolledTo - 1, 0));
    ASSERT_TRUE(list->viewport()->rect().contains(place));
    // indexAt is the reverse of visualRect, so the two have to agree after scrolling before the
    // click can prove anything.
    EXPECT_EQ(list->indexAt(place.center()).row(), scrolledTo - 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(selectedRow(list), scrolledTo - 1);
    EXPECT_EQ(meaning->text(), QString("m%1").arg(scrolledTo - 1));
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FormsTest, UpAndDownInTheQueryBoxStopAtTheEndsOfTheResults) {
    writePair("idic.vux", {"ab", "Ac", "ad"}, "edic.vux", {"m0", "m1", "m2"});
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    type("a");
    QListView* list = test_support::control<QListView>(test_support::lookupWindow(), "ListBox1");
    QLineEdit* query = test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1");
    // Sends the key to the query box and not to the list, then returns the selected row together
    // with its meaning, so one comparison shows that the two moved together.
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(query, key);
        return std::pair{
            selectedRow(list),
            test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text()};
    };
    EXPECT_EQ(press(Qt::Key_Up), std::pair(0, QString("m0")));  // already at the first
    EXPECT_EQ(press(Qt::Key_Down), std::pair(1, QString("m1")));
    EXPECT_EQ(press(Qt::Key_Down), std::pair(2, QString("m2")));
    EXPECT_EQ(press(Qt::Key_Down), std::pair(2, QString("m2")));  // already at the last
    EXPECT_EQ(press(Qt::Key_Up), std::pair(1, QString("m1")));
    EXPECT_EQ(query->text(), "a");
    EXPECT_EQ(errors, QStringList());
}

// A query nothing begins with: the list keeps no rows, its empty area shows the suggestions,
// which a click or Down and Return put into the query box, and a screen reader hears them.
TEST_F(FormsTest, SuggestionsShowInTheEmptyListAndAClickOrReturnTakesOne) {
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    QListView* list = test_support::control<QListView>(test_support::lookupWindow(), "ListBox1");
    QLineEdit* query = test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1");
    // Found by its object name among the list's children. The test needs it to learn where a
    // suggestion is drawn, as suggestions are not rows of the model.
    const auto* area = list->findChild<qtface::EmptyListArea*>("ListBox1EmptyArea");
    ASSERT_NE(area, nullptr);
    // Taken while the query is empty, as the picture that later ones are compared with. The last
    // comparison is made with an empty query too and has to match it exactly.
    const QImage blank = list->viewport()->grab().toImage();

    // One letter away from "stone". The beginning "sto" still finds that word, and the suggestion
    // appears once the whole query begins no word.
    type("stome");
    EXPECT_EQ(rowsOf(list), QStringList());
    EXPECT_EQ(list->accessibleDescription(), "Bunu mu demek istediniz? stone");
    // An empty rectangle means that no suggestion is on show, which is how the test later sees
    // that they are gone.
    const QRect place = area->suggestionRect(0);
    ASSERT_FALSE(place.isEmpty());
    EXPECT_TRUE(list->viewport()->rect().contains(place));
    EXPECT_NE(list->viewport()->grab().toImage(), blank);
    // Taking a suggestion changes the query, which starts an ordinary search: the word turns up as
    // a real row and the description returns to the one for results.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(query->text(), "stone");
    EXPECT_EQ(rowsOf(list), QStringList{"stone"});
    EXPECT_EQ(list->accessibleDescription(), "Sorguyla başlayan sözcükler");
    EXPECT_TRUE(area->suggestionRect(0).isEmpty());

    query->clear();
    type("wqter");
    // Down marks the suggestion and Return takes it, both sent to the query box, so the keyboard
    // need not leave it.
    QTest::keyClick(query, Qt::Key_Down);
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_EQ(query->text(), "water");
    EXPECT_EQ(rowsOf(list), QStringList{"water"});

    query->clear();
    // Close to neither "water" nor "stone", so nothing is suggested. The area is still not blank,
    // as the comparison below requires.
    type("xyz");
    EXPECT_EQ(list->accessibleDescription(), "Eşleşen sözcük yok");
    EXPECT_TRUE(area->suggestionRect(0).isEmpty());
    EXPECT_NE(list->viewport()->grab().toImage(), blank);
    query->clear();
    EXPECT_EQ(list->viewport()->grab().toImage(), blank);
    EXPECT_EQ(errors, QStringList());
}

// Each case rewrites the pair in place after a direction button loaded it, with as many lines,
// more or fewer: what the window lists and shows stays what the button loaded.
class RewrittenPairTest : public FormsTest, public testing::WithParamInterface<int> {};

TEST_P(RewrittenPairTest, ListsAndMeaningsStayThoseOfThePairAsLoaded) {
    // The format needs exactly one int conversion, which receives the line's number.
    const auto numbered = [](const char* format, int count) {
        Lines lines;
        for (int i = 0; i < count; ++i) lines.push_back(QString::asprintf(format, i).toStdString());
        return lines;
    };
    writePair("idic.vux", numbered("w%06d", 2000), "edic.vux", numbered("meaning %d", 2000));
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    // "w%06d" and "zz%05d" both make seven characters, so with 2000 lines the new word file has
    // the size of the old one, 2000 * 9 = 18000 bytes with line ends. A change of size alone would
    // not reveal that case. 5000 lines make the file longer and 100 make it shorter.
    writePair("idic.vux", numbered("zz%05d", GetParam()), "edic.vux",
              numbered("other %d", GetParam()));
    type("w0001");
    QStringList expected;
    for (int i = 100; i < 200; ++i) expected << QString::asprintf("w%06d", i);
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              expected);
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "meaning 100");
    EXPECT_EQ(errors, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Lines, RewrittenPairTest, testing::Values(2000, 5000, 100));

TEST_F(FormsTest, TurkishQueryAndCharactersOutsideTheCodePage) {
    // The files hold Windows-1254 bytes, where DD is "İ" and FD is "ı", while the window works in
    // Unicode. Both the search and the display therefore depend on the conversion.
    writePair("idic.vux", {"\xDDzmir", "Istakoz", "\xFDl\xFDk"}, "edic.vux", {"m0", "m1", "m2"});
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")
        ->insert("İ");  // as typed with a Turkish keyboard
    // "İ" also finds the word with a plain "I", whereas "ı" below finds just the word written with
    // it.
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              (QStringList{"İzmir", "Istakoz"}));
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("ı");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList{"ılık"});
    // This letter does not exist in Windows-1254, so it can match nothing and must not turn into
    // some other letter. As with other failed searches, the meaning found before it, m2, stays.
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("Ω");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList());
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "m2");
}

TEST_F(FormsTest, ShortMeaningFileShowsTheErrorBox) {
    writePair("idic.vux", {"a0", "b1", "c2", "c3"}, "edic.vux", {"m0", "m1"});
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    type("a");
    type("\b");
    type("c");
    EXPECT_EQ(errors, QStringList{"List index out of bounds (2)"});
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList{"c2"});
    EXPECT_EQ(
        selectedRow(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
        -1);
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox2")),
              QStringList());
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "");  // the empty query before emptied it
}

TEST_F(FormsTest, DirectionSwitchEmptiesTheWindowAndLoadsTheOtherPair) {
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    type("wa");
    ASSERT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "first meaning");
    // The lookup window is already open, so the click has to change its titles and empty its boxes
    // in place instead of just showing it.
    test_support::control<QPushButton>(test_support::mainWindow(), "Button2")->click();
    EXPECT_TRUE(test_support::lookupWindow()->isVisible());
    EXPECT_EQ(test_support::lookupWindow()->windowTitle(), "Elfçe - İngilizce");
    EXPECT_EQ(test_support::control<QLabel>(test_support::lookupWindow(), "Label1")->text(),
              "Elfçe Sözcük Girin");
    EXPECT_EQ(test_support::control<QLabel>(test_support::lookupWindow(), "Label2")->text(),
              "İngilizce Anlamı");
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->text(), "");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList());
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox2")),
              QStringList());
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(), "");
    type("s");
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "stone");
}

TEST_F(FormsTest, FailingWordFileLeavesNoDictionary) {
    start();
    // Loads the Elvish pair first, so that there is an earlier dictionary which the failed load
    // has to discard.
    test_support::control<QPushButton>(test_support::mainWindow(), "Button2")->click();
    // Removed after start() and before the click, which shows that the word file is opened by the
    // click.
    std::filesystem::remove(dir.path() / "idic.vux");
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    EXPECT_EQ(errors, QStringList{"Cannot open file \"" + path("idic.vux") +
                                  "\". No such file or directory."});
    EXPECT_TRUE(test_support::lookupWindow()->isVisible());
    EXPECT_EQ(test_support::lookupWindow()->windowTitle(), "İngilizce - Elfçe");
    type("n");  // the Elvish pair loaded before must not answer under English texts
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList());
}

// The error box over the main window makes it the active window when it closes; typing then goes
// on in the lookup window's query box, in front of the main window.
TEST_F(FormsTest, AFailedLoadGivesTheKeyboardBackToTheQueryBox) {
    std::filesystem::remove(dir.path() / "idic.vux");
    start();
    // click() called from code does not move the focus as a mouse click can, so the button is
    // given the focus explicitly.
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->setFocus();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    // Activation and focus changes may still be queued after the click, so they are delivered
    // before the result is looked at.
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(QApplication::activeWindow(), test_support::lookupWindow());
    EXPECT_EQ(QApplication::focusWidget(),
              test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1"));
}

TEST_F(FormsTest, KeysTypedBeforeTheLookupWindowIsActiveReachTheQueryBox) {
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->setFocus();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    // Until the system activates the lookup window, keys still arrive at the main window.
    QTest::keyClicks(test_support::control<QPushButton>(test_support::mainWindow(), "Button1"),
                     "st");
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->text(),
              "st");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              QStringList{"stone"});
    // Stands in for the system activating the lookup window, which is the event that ends the
    // forwarding of keys.
    QApplication::setActiveWindow(test_support::lookupWindow());
    QCoreApplication::processEvents();
    // Goes directly to the query box. "sto" shows that the forwarded letters are still there and
    // that the new one was added once, not doubled.
    type("o");
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->text(),
              "sto");
    // Once it is active, the main window's keys are its own again.
    QTest::keyClicks(test_support::control<QPushButton>(test_support::mainWindow(), "Button1"),
                     "x");
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->text(),
              "sto");
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FormsTest, ClickOnTheMainWindowEndsTheForwardingOfKeys) {
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    // Sent to the window itself and not to one of its buttons, so nothing is loaded and the
    // click's one effect here is to end the forwarding.
    QTest::mouseClick(test_support::mainWindow(), Qt::LeftButton, {}, QPoint(200, 5));
    QTest::keyClicks(test_support::control<QPushButton>(test_support::mainWindow(), "Button1"),
                     "st");
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->text(), "");
}

TEST_F(FormsTest, TabMovesBetweenQueryResultsAndButton) {
    start();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    // A widget reports hasFocus() only in the active window, so without this line the checks in
    // the loop would fail.
    QApplication::setActiveWindow(test_support::lookupWindow());
    EXPECT_EQ(
        test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->nextInFocusChain(),
        test_support::control<QListView>(test_support::lookupWindow(), "ListBox1"));
    // The query box stands at both ends, so that the third Tab checks the way back from the button
    // to the start.
    QWidget* order[] = {test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1"),
                        test_support::control<QListView>(test_support::lookupWindow(), "ListBox1"),
                        test_support::control<QPushButton>(test_support::lookupWindow(), "Button1"),
                        test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")};
    for (int i = 0; i < 3; ++i) {
        order[i]->setFocus();
        QTest::keyClick(order[i], Qt::Key_Tab);
        EXPECT_TRUE(order[i + 1]->hasFocus()) << i;
    }
    // The meaning list and the meaning box refuse the focus, which keeps them out of the Tab order
    // checked above.
    EXPECT_EQ(
        test_support::control<QListView>(test_support::lookupWindow(), "ListBox2")->focusPolicy(),
        Qt::NoFocus);
    EXPECT_EQ(
        test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->focusPolicy(),
        Qt::NoFocus);
    EXPECT_TRUE(
        test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->isReadOnly());
}

TEST_F(FormsTest, RestoredPositionPlacesBothWindows) {
    dir.write("pos.qj", "100\r\n200\r\nkeep me\r\n");
    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(test_support::mainWindow()->pos(), QPoint(100, 200));
    // The distance between the windows is that of the first run: 100 + 145 = 245 and 200 + 27 =
    // 227.
    EXPECT_EQ(test_support::lookupWindow()->pos(), QPoint(245, 227));
    // The main window moves before the lookup window is first shown, so the check below proves
    // that the latter's place was settled at creation.
    test_support::mainWindow()->move(300, 400);
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    EXPECT_EQ(test_support::lookupWindow()->pos(),
              QPoint(245, 227));  // the lookup window does not follow
    test_support::mainWindow()->close();
    // Closing writes the place the window has at that moment, not the one that was read, and keeps
    // the third line.
    EXPECT_EQ(dir.read("pos.qj"), "300\r\n400\r\nkeep me\r\n");
}

TEST_F(FormsTest, PositionOffEveryScreenComesBackOntoThePrimaryScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    dir.write("pos.qj", "-5000\r\n-5000\r\n");
    start();
    // No part of the window would be visible at -5000, so it is moved to the corner of the area
    // that panels and docks leave free.
    EXPECT_EQ(test_support::mainWindow()->pos(), area.topLeft());
    // The first forms are gone before the second position file is written, so that start() builds
    // new ones which read it.
    test_support::destroyForms();
    dir.write("pos.qj", "-50\r\n20\r\n");  // partly on screen: applied as read
    start();
    // The window is 398 wide, so at -50 a strip of 348 still lies right of x = 0, and the place is
    // left alone.
    EXPECT_EQ(test_support::mainWindow()->pos(), QPoint(-50, 20));
}

TEST_F(FormsTest, BadPositionFileIsReportedAndRewrittenAtClose) {
    dir.write("pos.qj", "150\r\nabc\r\n");
    start();
    EXPECT_EQ(errors, QStringList{"'abc' is not a valid integer value."});
    // The first line was applied before the second failed, so left comes from the file and top
    // keeps its designed value. Closing then saves this mixture.
    EXPECT_EQ(test_support::mainWindow()->pos(), QPoint(150, 665));
    test_support::mainWindow()->close();
    EXPECT_EQ(dir.read("pos.qj"), "150\r\n665\r\n");
}

TEST_F(FormsTest, UnwritablePositionFileIsReportedAndTheProgramStillCloses) {
    // A folder in the file's place cannot be opened as a file, and the one inside it keeps it from
    // being empty, so a plain removal would fail too.
    std::filesystem::create_directories(dir.path() / "pos.qj/inner");
    start();
    EXPECT_EQ(errors, QStringList{"Cannot open file \"" + path("pos.qj") + "\". Is a directory."});
    // Emptied so that the next comparison counts just the errors raised by closing.
    errors.clear();
    // close() returns true when the window accepts it, so a failed save is reported but does not
    // hold the window open.
    EXPECT_TRUE(test_support::mainWindow()->close());
    // Its lines were never read, so it is read again before anything is put in its place.
    EXPECT_EQ(errors, QStringList{"Cannot open file \"" + path("pos.qj") + "\". Is a directory."});
    EXPECT_FALSE(test_support::mainWindow()->isVisible());
}

struct BadPicture {
    const char* name;
    std::string bytes;  // empty: no file at all
    QString error;      // with %1 for the picture's full path
};

// GoogleTest calls this when it prints a parameter. Without it the report would show the raw bytes
// of the struct instead of the case's name.
void PrintTo(const BadPicture& value, std::ostream* out) {
    *out << value.name;
}

class PictureTest : public FormsTest, public testing::WithParamInterface<BadPicture> {};

// Creation handles the picture first, then the banner, then the position. A failure in the first
// leaves the label with its design text and the window at 401, 665, although the position file
// says 100, 200.
TEST_P(PictureTest, BadPictureStopsCreationBeforeTheBannerAndPosition) {
    // Clears the way for the case "missing", whose empty bytes mean that nothing is written in the
    // picture's place.
    std::filesystem::remove(dir.path() / "fn0001.bmp");
    if (!GetParam().bytes.empty()) dir.write("fn0001.bmp", GetParam().bytes);
    dir.write("pos.qj", "100\r\n200\r\nnote\r\n");
    start();
    EXPECT_EQ(errors, QStringList{QString(GetParam().error).replace("%1", path("fn0001.bmp"))});
    EXPECT_EQ(test_support::control<QLabel>(test_support::mainWindow(), "Label1")->text(),
              "wwwwwwwwwwwwwwwwww");
    EXPECT_EQ(test_support::mainWindow()->pos(), QPoint(401, 665));
    EXPECT_TRUE(test_support::mainWindow()->isVisible());
    test_support::mainWindow()->close();
    // The position was never read, so the file's own lines are read at close and kept.
    EXPECT_EQ(dir.read("pos.qj"), "401\r\n665\r\nnote\r\n");
}

// The truncated case keeps the start of a proper bitmap, so its signature is right and the lack of
// pixel data has to be noticed. The last case fails on its signature.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureTest,
    testing::Values(
        BadPicture{"missing", "", "Cannot open file \"%1\". No such file or directory."},
        BadPicture{"truncated", makeBitmap(398, 146).substr(0, 5000), "Bitmap image is not valid."},
        BadPicture{"notABitmap", "GIF89a not really", "Bitmap image is not valid."}),
    [](const auto& test) { return test.param.name; });

TEST_F(FormsTest, PositionFileThatCannotBeReadIsNeverReplaced) {
    // A pipe would hang a reader that waits for a writer.
    ASSERT_EQ(::mkfifo(dir.file("pos.qj").c_str(), 0600), 0);
    start();
    const QString error = "Cannot open file \"" + path("pos.qj") + "\". Is a named pipe.";
    EXPECT_EQ(errors, QStringList{error});
    EXPECT_EQ(test_support::mainWindow()->pos(), QPoint(401, 665));
    EXPECT_TRUE(test_support::mainWindow()->close());
    // errors was not emptied in between, so it holds one message from creation and an equal one
    // from closing.
    EXPECT_EQ(errors, (QStringList{error, error}));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "pos.qj"));
}

TEST_F(FormsTest, LargePictureThatIsAllThereLoads) {
    // Larger than the 398 by 146 label in both directions, so the picture has to be scaled down.
    dir.write("fn0001.bmp", makeBitmap(1200, 600));
    start();
    EXPECT_EQ(errors, QStringList());
    // Kept at the window's size, not the picture's.
    const QPixmap picture =
        test_support::control<QLabel>(test_support::mainWindow(), "Image1")->pixmap();
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(398, 146));
}

TEST_F(FormsTest, SamplePictureShowsPixelForPixel) {
    const std::string sample =
        TempDir::readFile(std::filesystem::path(MARUDIN_SAMPLE) / "fn0001.bmp");
    dir.write("fn0001.bmp", sample);
    start();
    EXPECT_EQ(errors, QStringList());
    // The toolkit's own reading of the file, as the window showed it before decoding moved here.
    const QImage expected =
        QImage::fromData(QByteArray(sample.data(), static_cast<qsizetype>(sample.size())), "BMP");
    // The sample has exactly the size of the label, so no scaling comes between the file and the
    // pixels compared below.
    ASSERT_EQ(expected.size(), QSize(398, 146));
    const QImage shown =
        test_support::control<QLabel>(test_support::mainWindow(), "Image1")->pixmap().toImage();
    // QImage takes images of different formats as unequal even when they look alike, so both are
    // brought to one format first.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
}

TEST(ErrorTextTest, LongMessageKeepsItsStartAndEnd) {
    // Over three million digits, as a damaged file might hold on one line. The "x" put after them
    // sits near the end of the message, so finding it shows that the end was kept as well as the
    // start.
    const std::string line(3 << 20, '7');
    const QString text =
        QString::fromStdString(forms::errorText("'" + line + "x' is not a valid integer value"));
    EXPECT_LE(text.size(), 402);
    EXPECT_TRUE(text.startsWith("'777")) << text.left(10).toStdString();
    EXPECT_TRUE(text.endsWith("7x' is not a valid integer value.")) << text.right(40).toStdString();
    // The ellipsis marks the place where the middle was left out.
    EXPECT_TRUE(text.contains(QChar(0x2026)));
}

// The rule compares character codes with that of the full stop, 2E. A closing bracket is 29 and a
// hyphen 2D, so they get none, while a slash is 2F and letters come later, so they do. A message
// that already ends in a full stop does not get a second one.
TEST(ErrorTextTest, AddsAFullStopOnlyAfterCharactersSortingAfterIt) {
    EXPECT_EQ(forms::errorText("List index out of bounds (5)"), "List index out of bounds (5)");
    EXPECT_EQ(forms::errorText("Bitmap image is not valid"), "Bitmap image is not valid.");
    EXPECT_EQ(forms::errorText("ends."), "ends.");
    EXPECT_EQ(forms::errorText("ends -"), "ends -");
    EXPECT_EQ(forms::errorText("ends /"), "ends /.");
    // Messages are UTF-8; a file name's stray byte is not taken for a Windows-1254 letter.
    EXPECT_EQ(forms::errorText("Cannot open file \"/t/\xFE\". Is a directory"),
              "Cannot open file \"/t/\uFFFD\". Is a directory.");
    EXPECT_EQ(
        forms::errorText("Cannot open file \"/t/S\xC3\xB6zl\xC3\xBCk/idic.vux\". Is a directory"),
        "Cannot open file \"/t/Sözlük/idic.vux\". Is a directory.");
}
