/*
 * Drives the windows through clicks and key presses on widgets found by object name, and compares
 * what they show, draw and write to disk with what a user should get. Most window tests put small
 * dictionary files in a temporary folder, create the forms on it, press a main window button to
 * open the lookup window and type in its Edit1. Fixtures with an error sink gather the messages in
 * a list that the tests compare, while WindowsTest sets none and meets the real message box. The
 * forms are reached through shared accessors, so they have to be destroyed before another set is
 * created. ProgramTest runs the built program as a separate process instead.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "forms/command_line.h"
#include "forms/row_text.h"
#include "forms/start.h"
#include "platform/files/folders.h"
#include "platform/system/build_info.h"
#include "qt/error_box.h"
#include "qt/text_tips.h"
#include "test_support/bitmap_file.h"
#include "test_support/controls.h"
#include "test_support/held_windows.h"
#include "test_support/run_program.h"
#include "test_support/scoped_variable.h"
#include "test_support/temp_dir.h"
#include "test_support/window_test.h"

// Marudin as a person meets it on a desktop: started from the menu with a new home folder, or
// on a folder of its own; long texts, error boxes, a dark desktop, and the program's identity.
namespace {

// A plain function that fits the reporter argument of startFolder. It asks test_support for the
// toolkit only when called, so nothing is held between tests.
void reportToErrorBox(const std::string& text) {
    test_support::toolkit().reportFailure(text);
}

namespace fs = std::filesystem;

using test_support::rowsOf;

// A new user: an empty home folder, and an install whose data folder holds the sample.
class UserFolderStartTest : public testing::TestWithParam<bool> {
protected:
    // The install folder has to exist before the copying, since copy_file makes no directories and
    // throws when a source or the target folder is missing. The home folder is made but left
    // empty, which is what marks the user as new.
    void SetUp() override {
        fs::create_directories(install);
        for (const char* name : platform::kSeedFiles) {
            fs::copy_file(fs::path(MARUDIN_SAMPLE) / name, install / name);
        }
        fs::create_directory(home);
        test_support::setErrorSink([this](const QString& text) { errors << text; });
    }
    // The forms go first, while the sink is still set, so whatever they report on their way out
    // still lands in the list. The sink is then cleared because its lambda holds this fixture's
    // address, which is about to become invalid.
    void TearDown() override {
        test_support::destroyForms();
        test_support::setErrorSink(nullptr);
    }

    // Has to stay above home and install: members are initialised in the order of their
    // declaration, and both paths are built from this one.
    TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path install = dir.path() / "usr/share/marudin";
    QStringList errors;
};

// Started as the desktop entry starts it, with XDG_DATA_HOME set or not.
TEST_P(UserFolderStartTest, StartsWithTheSampleInANewUserFolder) {
    const bool dataHomeSet = GetParam();
    // Both variables are set for this scope only, so the test works in the temporary home and
    // leaves the real user's data folder alone.
    const ScopedVariable homeVariable("HOME", home.string());
    const ScopedVariable dataHome(
        "XDG_DATA_HOME", dataHomeSet ? std::optional((home / "data").string()) : std::nullopt);
    // With XDG_DATA_HOME absent, the XDG rule falls back to .local/share under HOME.
    const fs::path expected = dataHomeSet ? home / "data/marudin" : home / ".local/share/marudin";

    const std::string_view arguments[] = {"--user-folder"};
    // The first candidate does not exist, as SetUp creates neither bin nor share directly under
    // the folder; startFolder has to pass over it and find the sample in the second.
    const std::string dataFolders[] = {(dir.path() / "bin/../share/marudin").string(),
                                       install.string()};
    const std::optional<std::string> folder =
        forms::startFolder(forms::parseCommandLine(arguments), dataFolders, reportToErrorBox);
    // Asserted rather than expected, because the optional is dereferenced right below.
    ASSERT_EQ(folder, expected.string());
    test_support::createForms(*folder);
    test_support::mainWindow()->show();
    EXPECT_FALSE(
        test_support::control<QLabel>(test_support::mainWindow(), "Image1")->pixmap().isNull());
    EXPECT_EQ(test_support::control<QLabel>(test_support::mainWindow(), "Label1")->text(),
              "MARUDIN");
    // Loads the English to Elvish direction. The caption check after it stops the test if Button1
    // stands for something else, since the English letters typed next would then prove nothing.
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    ASSERT_EQ(test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->text(),
              "İngilizce - Elfçe");
    // Four letters leave the two words that begin with them, and the meaning of the first appears
    // in Edit2 without any row being chosen.
    QTest::keyClicks(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1"),
                     "frie");
    EXPECT_EQ(rowsOf(test_support::control<QListView>(test_support::lookupWindow(), "ListBox1")),
              (QStringList{"friend", "friends"}));
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "mellon (S.); meldo (Q.)");
    // Covers the whole run so far, from looking for the folder to the lookup.
    EXPECT_EQ(errors, QStringList());

    // The position is kept in the user's folder, not where the program happened to start.
    test_support::mainWindow()->close();
    // Closing the main window is what writes pos.qj, so the file can be looked for only after
    // close().
    EXPECT_TRUE(fs::exists(expected / "pos.qj"));
    EXPECT_FALSE(fs::exists("pos.qj"));  // the current folder
    // The user's copy has to match the installed file byte for byte, so a seeding step that
    // changed line ends or encoding would fail here.
    EXPECT_EQ(TempDir::readFile(install / "idic.vux"), TempDir::readFile(expected / "idic.vux"));
}

// The lambda turns the parameter into the last part of the test's name, dataHomeSet for true and
// homeOnly for false; GoogleTest needs these names to be unique.
INSTANTIATE_TEST_SUITE_P(Both, UserFolderStartTest, testing::Bool(),
                         [](const auto& test) { return test.param ? "dataHomeSet" : "homeOnly"; });

// The windows in a folder named on the command line, inside a folder that has nothing.
class FolderArgumentTest : public testing::Test {
protected:
    // All four files sit in dict and none in the folder above it, so a read from the wrong place
    // finds nothing and a write to it leaves a file that the test can notice.
    void SetUp() override {
        fs::create_directory(dir.path() / "dict");
        dir.write("dict/fn0001.bmp", makeBitmap(398, 146));
        // Words and meanings are paired by line number: water is nen, stone is sarn.
        dir.write("dict/idic.vux", "water\r\nstone\r\n");
        dir.write("dict/edic.vux", "nen\r\nsarn\r\n");
        dir.write("dict/pos.qj", "120\r\n130\r\n");
        test_support::setErrorSink([this](const QString& text) { errors << text; });
    }
    void TearDown() override {
        test_support::destroyForms();
        test_support::setErrorSink(nullptr);
    }

    TempDir dir;
    QStringList errors;
};

TEST_F(FolderArgumentTest, ReadsAndWritesEveryFileThere) {
    test_support::createForms(dir.file("dict"));
    test_support::mainWindow()->show();
    EXPECT_EQ(errors, QStringList());
    EXPECT_FALSE(
        test_support::control<QLabel>(test_support::mainWindow(), "Image1")->pixmap().isNull());
    // The two lines of pos.qj are x and then y, so 120 and 130 place the window at (120, 130).
    EXPECT_EQ(test_support::mainWindow()->pos(), QPoint(120, 130));
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    QTest::keyClicks(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1"), "st");
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "sarn");
    // The dictionary is read again at a press of the button, not just at the first one, so a file
    // removed in between is reported at the next press, with its full path.
    fs::remove(dir.path() / "dict/edic.vux");
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    EXPECT_EQ(errors, QStringList{"Cannot open file \"" +
                                  QString::fromStdString((dir.path() / "dict/edic.vux").string()) +
                                  "\". No such file or directory."});
    // Moved away from the position read at the start, so the file can hold 140 and 150 only if
    // closing wrote it anew.
    test_support::mainWindow()->move(140, 150);
    test_support::mainWindow()->close();
    EXPECT_EQ(dir.read("dict/pos.qj"), "140\r\n150\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "pos.qj"));
}

// The built program, for what it does before any window opens, run in `dir`, where its output
// is kept, with `environment` set as "NAME=value ...".
ProgramRun runMarudin(const TempDir& dir, const std::string& argument,
                      const std::string& environment = "") {
    // With /dev/null as its input the program cannot wait for a terminal. Because it runs in dir,
    // a relative argument is resolved there: nowhere is reported below as dir/nowhere.
    return runProgramWith(MARUDIN_PROGRAM, {argument}, "</dev/null >stdout.txt", dir.path(),
                          environment);
}

TEST(ProgramTest, HelpVersionAndBadArguments) {
    TempDir dir;
    const std::string usage = std::string(forms::kUsage) + "\n";
    ProgramRun run = runMarudin(dir, "--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("marudin ") + platform::build::kVersion + "\n");
    // The literal pins the release: a change of kVersion fails here until this line is changed
    // with it.
    EXPECT_EQ(std::string(platform::build::kVersion), "1.0.0");

    // The help begins with the usage text and goes on to name the user's folder, worked out from
    // the variables given here: /home/ay/share with marudin added.
    run = runMarudin(dir, "--help", "HOME=/home/ay XDG_DATA_HOME=/home/ay/share");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, usage.size()), usage);
    EXPECT_NE(run.out.find("/ay/share/marudin,"), std::string::npos) << run.out;
    run = runMarudin(dir, "--bogus");  // no display is needed to say so
    // A wrong option ends with status 2, leaves standard output empty and puts the message and
    // then the usage on standard error. A folder that is missing, tested next, gives the same
    // status but no usage.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "marudin: unknown option '--bogus'\n" + usage);

    run = runMarudin(dir, "nowhere");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "marudin: Cannot open file \"" + (dir.path() / "nowhere").string() +
                           "\". No such file or directory.\n");
}

// The windows on a small dictionary with texts longer than their controls.
class LongTextTest : public test_support::WindowTest {
protected:
    // The three words begin with a, b and d, so typing a single letter picks exactly one row: a
    // with a short meaning, b with a long word and a long meaning, d with a huge word. The files
    // have to be written before the click on Button1, which loads them.
    void SetUp() override {
        WindowTest::SetUp();
        dir.write("idic.vux", "a\r\n" + longWord + "\r\n" + hugeWord + "\r\n");
        dir.write("edic.vux", "short\r\n" + longMeaning + "\r\nm\r\n");
        start();
        test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    }

    // The tips are rich text, so they are turned back into plain text before being compared with
    // the words in the files.
    static QString plain(const QString& tip) {
        return QTextDocumentFragment::fromHtml(tip).toPlainText();
    }

    // The lengths are 61 characters for longWord, 20001 for hugeWord and 230 for longMeaning. The
    // distinct beginning and end of the meaning show whether the whole of it arrived.
    const std::string longWord = "b" + std::string(60, 'c');
    const std::string hugeWord = "d" + std::string(20000, 'e');
    const std::string longMeaning = "Beginning of the meaning, " + std::string(200, 'x') + " end";
};

TEST_F(LongTextTest, MeaningBoxShowsTheStartAndTheWholeTextAsATip) {
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("b");
    ASSERT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")
                  ->text()
                  .toStdString(),
              longMeaning);
    // QLineEdit puts the cursor at the end when its text is set, which would scroll a long meaning
    // to its tail; position 0 keeps the beginning in view.
    EXPECT_EQ(
        test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->cursorPosition(),
        0);
    EXPECT_FALSE(
        qtface::textFits(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")));
    EXPECT_EQ(
        plain(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->toolTip())
            .toStdString(),
        longMeaning);
    // Going from the long meaning to a short one shows that the old tip is taken away, not merely
    // left unset for texts that fit.
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("a");
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->text(),
              "short");
    EXPECT_TRUE(
        qtface::textFits(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")));
    EXPECT_EQ(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit2")->toolTip(),
              "");
    EXPECT_EQ(errors, QStringList());
}

TEST_F(LongTextTest, RowsTooNarrowForTheirTextShowItAsATip) {
    QListView* list = test_support::control<QListView>(test_support::lookupWindow(), "ListBox1");
    // Sends the event Qt sends when the mouse rests on a row. It goes to the viewport, where item
    // views handle tips, with the row's centre in viewport and in screen coordinates. An empty
    // string means that no tip came up.
    const auto tipAt = [](QListView* view, const QModelIndex& index) {
        const QPoint point = view->visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, point, view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };

    // The row that fits is tried first, while this test has not yet shown a tip that could still
    // be visible.
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("a");
    const QModelIndex shortRow = list->model()->index(0, 0);
    EXPECT_TRUE(qtface::rowFits(list, shortRow));
    EXPECT_TRUE(
        qtface::rowFits(test_support::control<QListView>(test_support::lookupWindow(), "ListBox2"),
                        test_support::control<QListView>(test_support::lookupWindow(), "ListBox2")
                            ->model()
                            ->index(0, 0)));
    EXPECT_EQ(tipAt(list, shortRow), "");

    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("b");
    const QModelIndex longRow = list->model()->index(0, 0);
    EXPECT_FALSE(qtface::rowFits(list, longRow));
    const QString tip = longRow.data(Qt::ToolTipRole).toString();
    EXPECT_EQ(plain(tip).toStdString(), longWord);
    // The tip on screen has to be the very text the model gives for the row.
    EXPECT_EQ(tipAt(list, longRow), tip);
    const QModelIndex meaning =
        test_support::control<QListView>(test_support::lookupWindow(), "ListBox2")
            ->model()
            ->index(0, 0);
    EXPECT_FALSE(qtface::rowFits(
        test_support::control<QListView>(test_support::lookupWindow(), "ListBox2"), meaning));
    EXPECT_EQ(plain(meaning.data(Qt::ToolTipRole).toString()).toStdString(), longMeaning);

    // A line of any length gives a tooltip of a readable length.
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setText("d");
    const QString hugeTip = plain(list->model()->index(0, 0).data(Qt::ToolTipRole).toString());
    // The word is plain ASCII, so a byte is a character: kTipBytes characters of the word remain,
    // and the ellipsis checked below makes one more.
    EXPECT_EQ(hugeTip.size(), qsizetype{forms::kTipBytes} + 1);
    EXPECT_TRUE(hugeTip.startsWith("deee"));
    EXPECT_TRUE(hugeTip.endsWith(QChar(0x2026)));
    // A tip belongs to the application rather than to a window, so it is hidden here to keep it
    // out of later tests.
    QToolTip::hideText();
    EXPECT_EQ(errors, QStringList());
}

// A window with a working dictionary and picture in a folder of its own.
class WindowsTest : public testing::Test {
protected:
    // No error sink is set, so a failure opens a message box. Two words against one meaning leave
    // b1, at index 1, past the end of the meanings.
    void SetUp() override {
        dir.write("fn0001.bmp", makeBitmap(398, 146));
        dir.write("idic.vux", "a0\r\nb1\r\n");
        dir.write("edic.vux", "m0\r\n");  // b1 has no meaning
    }
    // Does no harm after a test that has already destroyed its forms, as the palette test does at
    // the end of each turn.
    void TearDown() override { test_support::destroyForms(); }

    TempDir dir;
};

TEST_F(WindowsTest, ErrorBoxBelongsToTheWindowAndGivesTheFocusBack) {
    test_support::createForms(dir.path().string());
    test_support::mainWindow()->show();
    test_support::control<QPushButton>(test_support::mainWindow(), "Button1")->click();
    // The lookup window is made active and Edit1 focused beforehand, so there is a definite place
    // for the focus to return to.
    QApplication::setActiveWindow(test_support::lookupWindow());
    test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1")->setFocus();
    QWidget* owner = nullptr;
    QWindow* transientParent = nullptr;
    QString text;
    // Runs at each tick and does nothing until a message box is the active modal widget. Owner,
    // transient parent and text are noted before OK is clicked, since the box may be gone
    // afterwards.
    const auto answer = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            owner = box->parentWidget();
            transientParent = box->windowHandle()->transientParent();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    };
    // The box is answered once it is up.
    QTimer waiter;
    QObject::connect(&waiter, &QTimer::timeout, answer);
    // Started before the key is typed, because the box comes up while that key is being handled
    // and holds the test there until something answers it.
    waiter.start(10);
    QTest::keyClicks(test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1"), "b");
    waiter.stop();
    // Typing b selects b1, whose index 1 is the number in the message. Had no box appeared, the
    // text would still be empty and this would fail.
    EXPECT_EQ(text, "List index out of bounds (1)");
    EXPECT_EQ(owner, test_support::lookupWindow());
    // What tells the window manager to give the lookup window back the focus when the box goes.
    EXPECT_EQ(transientParent, test_support::lookupWindow()->windowHandle());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // And the program asks for it itself, since not every window manager does it for a tool
    // window.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            // The focus may come back only through later events, so the check is repeated for up
            // to two seconds while events are processed.
            return QApplication::focusWidget() ==
                   test_support::control<QLineEdit>(test_support::lookupWindow(), "Edit1");
        },
        2000));
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b) {
    // Undoes the gamma of the three channels and then weights them by how bright they look. The
    // weights add up to 1, so a grey has the luminance of its single channel value.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](int value) {
            const double v = value / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(WindowsTest, HeadingsStayReadableOnALightAndADarkDesktop) {
    // Kept for the last line of the test: the palette is shared by the whole application, and a
    // dark one left behind would reach later tests.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    // A dark grey window with near-white text has luminances of about 0.024 and 0.855, a contrast
    // of about 12. A heading left in black would fall far below the 4.5 asked for.
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    for (const QPalette& palette : {light, dark}) {
        QApplication::setPalette(palette);
        // The forms are created after the palette is set and destroyed at the end of the turn, so
        // that both palettes are met by newly built windows.
        test_support::createForms(dir.path().string());
        for (const QLabel* label :
             {test_support::control<QLabel>(test_support::lookupWindow(), "Label1"),
              test_support::control<QLabel>(test_support::lookupWindow(), "Label2"),
              test_support::control<QLabel>(test_support::lookupWindow(), "Label3")}) {
            const QColor text = label->palette().color(label->foregroundRole());
            EXPECT_EQ(text, palette.color(QPalette::WindowText))
                << label->objectName().toStdString();
            // What is drawn: the label's area of the window, its commonest colour the
            // background and the one that stands out most from it the letters.
            const QImage drawn = test_support::lookupWindow()->grab(label->geometry()).toImage();
            std::map<QRgb, int> counts;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) ++counts[drawn.pixel(x, y)];
            }
            const QColor background =
                std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                })->first;
            // Starts at 1, the ratio of the background to itself. Smoothed letter edges give
            // colours in between, so the largest ratio is the one that belongs to the letters'
            // full colour.
            double best = 1;
            for (const auto& [colour, count] : counts) {
                best = std::max(best, contrast(QColor(colour), background));
            }
            // 4.5 is the least contrast WCAG's level AA accepts for text of ordinary size.
            EXPECT_GE(best, 4.5) << label->objectName().toStdString();
        }
        test_support::destroyForms();
    }
    QApplication::setPalette(light);
}

TEST_F(WindowsTest, WindowsCarryTheIconAndTheDesktopEntrysName) {
    // Checked before any form exists, as the name belongs to the application and not to a window.
    EXPECT_EQ(QGuiApplication::desktopFileName(), "marudin");
    test_support::createForms(dir.path().string());
    // The casts give both list entries one type, which a braced list in a range-based for needs.
    for (const QWidget* window : {static_cast<QWidget*>(test_support::mainWindow()),
                                  static_cast<QWidget*>(test_support::lookupWindow())}) {
        // The sizes a title bar and a task switcher draw; larger ones come from the icon theme.
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        for (const int size : {16, 32, 48, 64}) {
            EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        }
    }
}

}  // namespace

// Keys, names for assistive technology, and the toolkit's own texts, in the lookup window.
class KeyboardTest : public test_support::WindowTest {
protected:
    // The files pair water with nen and stone with sarn. The lookup window is opened by the tests
    // themselves, through the button of the direction they need.
    void SetUp() override {
        WindowTest::SetUp();
        dir.write("idic.vux", "water\r\nstone\r\n");
        dir.write("edic.vux", "nen\r\nsarn\r\n");
        start();
    }

    QLineEdit* box(const char* name) const {
        return test_support::control<QLineEdit>(test_support::lookupWindow(), name);
    }
    // Takes the window as well as the name, because the main and the lookup window both have a
    // Button1.
    QPushButton* button(QWidget* window, const char* name) const {
        return test_support::control<QPushButton>(window, name);
    }
};

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonAndEscapePutsTheLookupWindowAway) {
    button(test_support::mainWindow(), "Button1")->setFocus();
    QTest::keyClick(button(test_support::mainWindow(), "Button1"), Qt::Key_Return);
    ASSERT_TRUE(test_support::lookupWindow()->isVisible());
    QTest::keyClicks(box("Edit1"), "wa");
    ASSERT_EQ(box("Edit2")->text(), "nen");
    // Enter in the query box presses no button.
    QTest::keyClick(box("Edit1"), Qt::Key_Return);
    EXPECT_TRUE(test_support::lookupWindow()->isVisible());

    QTest::keyClick(box("Edit1"), Qt::Key_Escape);
    // Escape hides the window and clears the meaning but leaves the typed query in its box.
    EXPECT_FALSE(test_support::lookupWindow()->isVisible());
    EXPECT_EQ(box("Edit2")->text(), "");
    EXPECT_EQ(box("Edit1")->text(), "wa");

    test_support::mainWindow()->show();
    button(test_support::mainWindow(), "Button1")->click();
    button(test_support::lookupWindow(), "Button1")->setFocus();
    // Key_Enter is the keypad's key and Key_Return the main one; the two are separate codes in Qt,
    // so both have to press a focused button.
    QTest::keyClick(button(test_support::lookupWindow(), "Button1"), Qt::Key_Enter);
    EXPECT_FALSE(test_support::lookupWindow()->isVisible());
    EXPECT_EQ(errors, QStringList());
}

TEST_F(KeyboardTest, ControlsAreNamedByTheHeadingsBesideThem) {
    button(test_support::mainWindow(), "Button2")->click();
    // Asks for the name anew at every call, since Edit1's name follows the direction: it asks for
    // an Elvish word after Button2 and for an English one after Button1.
    const auto name = [](const char* control) {
        QWidget* widget = test_support::control<QWidget>(test_support::lookupWindow(), control);
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    EXPECT_EQ(name("Edit1"), "Elfçe Sözcük Girin");
    EXPECT_EQ(name("ListBox1"), "Kelime");
    EXPECT_EQ(name("ListBox2"), "İngilizce Anlamı");
    EXPECT_EQ(name("Edit2"), "İngilizce Anlamı");
    button(test_support::mainWindow(), "Button1")->click();
    EXPECT_EQ(name("Edit1"), "İngilizce Sözcük Girin");
}

TEST_F(KeyboardTest, TheBoxesContextMenusAreTurkish) {
    // Qt hands the ownership of this menu to the caller, so the pointer has to delete it.
    const std::unique_ptr<QMenu> menu(box("Edit2")->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // An action's text may carry a shortcut after a tab and an ampersand before the access
        // key: "&Kopyala\tCtrl+C" would become "Kopyala".
        if (!action->isSeparator()) texts << action->text().section('\t', 0, 0).remove('&');
    }
    EXPECT_TRUE(texts.contains("Kopyala")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains("Tümünü Seç")) << texts.join(", ").toStdString();
}

TEST_F(KeyboardTest, AMeaningNoResultHasIsDimmedUntilAResultsMeaningIsShown) {
    button(test_support::mainWindow(), "Button1")->click();
    // Reads the palette at each call, so the same lambda shows the colour after every key.
    const auto textColour = [&] { return box("Edit2")->palette().color(QPalette::Text); };
    const QPalette palette = test_support::lookupWindow()->palette();
    QTest::keyClicks(box("Edit1"), "wa");
    EXPECT_EQ(textColour(), palette.color(QPalette::Text));
    // The query is now wax, which no word begins with. The last meaning stays in the box but takes
    // the placeholder colour, and removing the x brings back both the match and the normal colour.
    QTest::keyClicks(box("Edit1"), "x");
    EXPECT_EQ(box("Edit2")->text(), "nen");  // kept, selectable as before
    EXPECT_EQ(textColour(), palette.color(QPalette::PlaceholderText));
    QTest::keyClick(box("Edit1"), Qt::Key_Backspace);
    EXPECT_EQ(textColour(), palette.color(QPalette::Text));
}

TEST_F(KeyboardTest, TheResultListShowsPlainlyThatItHasTheFocus) {
    button(test_support::mainWindow(), "Button1")->click();
    QTest::keyClicks(box("Edit1"), "wa");
    auto* list = test_support::control<QListView>(test_support::lookupWindow(), "ListBox1");
    // Samples one pixel, in the leftmost column at half the list's height, where the frame is
    // drawn and no row text can reach.
    const auto edge = [&] {
        const QImage drawn = list->grab().toImage();
        return drawn.pixelColor(0, drawn.height() / 2);
    };
    const QColor highlight = list->palette().color(QPalette::Highlight);
    // A widget has the keyboard focus only while its window is the active one, so hasFocus() below
    // depends on this.
    QApplication::setActiveWindow(test_support::lookupWindow());
    box("Edit1")->setFocus();
    // Without this check the later match could come from a frame that has the highlight colour at
    // all times.
    EXPECT_NE(edge(), highlight);
    // Also fixes the tab order: the result list comes right after the query box.
    QTest::keyClick(box("Edit1"), Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(edge(), highlight);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_NE(edge(), highlight);
}
