#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "forms/guard.h"
#include "forms/row_text.h"
#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "position/screen_fit.h"
#include "test_support/bitmap_file.h"
#include "test_support/recording_faces.h"
#include "test_support/temp_dir.h"

// The windows' steps, run against faces that only write down what they are asked: what a
// direction button, typing, picking and closing do, in their order, whatever toolkit draws them.
namespace {

using Requests = std::vector<std::string>;
using test_support::RecordingToolkit;

class WindowBehaviourTest : public testing::Test {
protected:
    void SetUp() override {
        dir.write("fn0001.bmp", makeBitmap(398, 146));
        dir.write("idic.vux", "water\r\nstone\r\nStone\r\n");
        dir.write("edic.vux", "first meaning\r\nsecond meaning\r\nthird meaning\r\n");
        dir.write("eziv.vux", "nen\r\nsarn\r\n");
        dir.write("iziv.vux", "water\r\nstone\r\n");
    }

    void start() { windows.emplace(dir.path().string(), toolkit); }

    // What the faces were asked from here on.
    void forget() {
        toolkit.main->requests.clear();
        toolkit.lookup->requests.clear();
    }
    const Requests& mainRequests() const { return toolkit.main->requests; }
    const Requests& lookupRequests() const { return toolkit.lookup->requests; }

    std::string fullPath(const char* name) const { return dir.file(name); }

    TempDir dir;
    RecordingToolkit toolkit;
    std::optional<forms::Windows> windows;
};

TEST_F(WindowBehaviourTest, CreationShowsPictureAndBannerThenReadsThePosition) {
    dir.write("pos.qj", "100\r\n200\r\nkeep\r\n");
    start();
    EXPECT_EQ(mainRequests(),
              (Requests{"moveTo 401 665", "coverClientWithPicture", "showPicture 398x146",
                        "setBanner MARUDIN", "moveTo 100 665", "moveTo 100 200"}));
    // Beside the main window, once, after the main window's creation.
    EXPECT_EQ(lookupRequests(), (Requests{"moveTo 701 583", "moveTo 245 227"}));
}

// A picture file grown far past its picture, here with a hole, shows the picture at once: only
// what its headers ask for is read.
TEST_F(WindowBehaviourTest, AHugePictureFileShowsItsPictureAtOnce) {
    if (!TempDir::grow(dir.path() / "fn0001.bmp", uint64_t{100} << 30)) {
        GTEST_SKIP() << "the file system takes no file this large";
    }
    dir.write("pos.qj", "100\r\n200\r\n");
    start();
    EXPECT_EQ(mainRequests(),
              (Requests{"moveTo 401 665", "coverClientWithPicture", "showPicture 398x146",
                        "setBanner MARUDIN", "moveTo 100 665", "moveTo 100 200"}));
}

TEST_F(WindowBehaviourTest, TheMainWindowCanBeShownBeforeTheLookupWindowIsMade) {
    dir.write("pos.qj", "100\r\n200\r\nkeep\r\n");
    bool lookupMadeFirst = true;
    windows.emplace(dir.path().string(), toolkit, [this, &lookupMadeFirst] {
        lookupMadeFirst = toolkit.lookup != nullptr;
        Form1->face().show();
    });
    EXPECT_FALSE(lookupMadeFirst);
    EXPECT_EQ(mainRequests().back(), "show");
    ASSERT_NE(toolkit.lookup, nullptr);
    EXPECT_EQ(Form2->face().frame().left, 245);  // still placed beside the main window
}

struct CreationFailure {
    const char* name;
    const char* picture;   // nullptr: no picture file
    const char* position;  // nullptr: no position file
    Requests requests;     // after the designed place
    std::string failure;   // %P for the picture's full path
    // Unless the file gave both edges, the frame (406 x 174 with the assumed frame) is then
    // fitted onto the 1366 x 740 screen area: moved up the least.
    std::string fitted;
};

void PrintTo(const CreationFailure& value, std::ostream* out) {
    *out << value.name;
}

class CreationFailureTest : public WindowBehaviourTest,
                            public testing::WithParamInterface<CreationFailure> {};

TEST_P(CreationFailureTest, CreationStopsAtTheFailingStep) {
    std::filesystem::remove(dir.path() / "fn0001.bmp");
    if (GetParam().picture != nullptr) {
        dir.write("fn0001.bmp", std::string(GetParam().picture) == "valid" ? makeBitmap(398, 146)
                                                                           : GetParam().picture);
    }
    if (GetParam().position != nullptr) dir.write("pos.qj", GetParam().position);
    start();
    Requests expected{"moveTo 401 665"};
    expected.insert(expected.end(), GetParam().requests.begin(), GetParam().requests.end());
    std::string failure = GetParam().failure;
    if (const size_t at = failure.find("%P"); at != std::string::npos) {
        failure.replace(at, 2, fullPath("fn0001.bmp"));
    }
    expected.push_back("reportFailure " + failure);
    expected.push_back(GetParam().fitted);
    EXPECT_EQ(mainRequests(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreationFailureTest,
    testing::Values(
        CreationFailure{
            "noPicture",
            nullptr,
            "100\r\n200\r\n",
            {"coverClientWithPicture"},
            "Cannot open file \"%P\". " +
                platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)),
            "moveTo 401 566"},
        CreationFailure{"badPicture",
                        "GIF89a",
                        "100\r\n200\r\n",
                        {"coverClientWithPicture"},
                        "Bitmap image is not valid.",
                        "moveTo 401 566"},
        CreationFailure{"badLeft",
                        "valid",
                        "abc\r\n200\r\n",
                        {"coverClientWithPicture", "showPicture 398x146", "setBanner MARUDIN"},
                        "'abc' is not a valid integer value.",
                        "moveTo 401 566"},
        CreationFailure{"badTop",
                        "valid",
                        "100\r\n2x\r\n",
                        {"coverClientWithPicture", "showPicture 398x146", "setBanner MARUDIN",
                         "moveTo 100 665"},
                        "'2x' is not a valid integer value.",
                        "moveTo 100 566"},
        CreationFailure{"oneLine",
                        "valid",
                        "100\r\n",
                        {"coverClientWithPicture", "showPicture 398x146", "setBanner MARUDIN",
                         "moveTo 100 665"},
                        "List index out of bounds (1)",
                        "moveTo 100 566"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WindowBehaviourTest, PositionWithItsTitleBarOffEveryScreenComesToThePrimaryScreen) {
    dir.write("pos.qj", "5000\r\n-3000\r\n");
    start();
    EXPECT_EQ(mainRequests().back(), "moveTo 0 0");
    // The lookup window goes beside the place the main window came to.
    EXPECT_EQ(lookupRequests().back(), "moveTo 145 27");
}

TEST_F(WindowBehaviourTest, DirectionButtonRunsItsStepsInOrder) {
    start();
    Form1->buttonClicked(1);
    Form2->queryChanged(u"st");
    forget();
    Form1->buttonClicked(2);
    EXPECT_EQ(lookupRequests(),
              (Requests{
                  // Closed: the meaning box emptied, the window hidden.
                  "showView [(stone),Stone] [second meaning] ''",
                  "hide",
                  "setTexts Elfçe - İngilizce | Elfçe Sözcük Girin | İngilizce Anlamı",
                  // Emptying the query box is a change, and runs the search.
                  "setQuery ''",
                  "showView new [] [] ''",
                  "moveTo 546 459",
                  "showInFront",
              }));
    EXPECT_EQ(mainRequests(), Requests{});
    // The other pair is loaded last.
    forget();
    Form2->queryChanged(u"s");
    EXPECT_EQ(lookupRequests(), Requests{"showView new [(sarn)] [stone] 'stone'"});
}

TEST_F(WindowBehaviourTest, DirectionButtonWithAnEmptyQueryBoxRunsNoSearch) {
    start();
    forget();
    Form1->buttonClicked(1);
    EXPECT_EQ(lookupRequests(),
              (Requests{"showView [] [] ''", "hide",
                        "setTexts İngilizce - Elfçe | İngilizce Sözcük Girin | Elfçe Anlamı",
                        "showView new [] [] ''", "moveTo 546 459", "showInFront"}));
}

TEST_F(WindowBehaviourTest, AMissingWordFileIsReportedByTheMainWindowAfterTheWindowIsShown) {
    std::filesystem::remove(dir.path() / "idic.vux");
    start();
    forget();
    Form1->buttonClicked(1);
    // Shown before the pair is read, and again once the error box over the main window is
    // closed, so that typing goes on in the query box.
    const Requests& requests = lookupRequests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "showInFront"), 2);
    EXPECT_EQ(requests.back(), "showInFront");
    EXPECT_EQ(
        toolkit.main->failures,
        Requests{"Cannot open file \"" + fullPath("idic.vux") + "\". " +
                 platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile))});
    forget();
    Form2->queryChanged(u"w");
    EXPECT_EQ(lookupRequests(), Requests{"showView new [] [] ''"});
}

TEST_F(WindowBehaviourTest, SearchAndPickShowWhatTheyFound) {
    start();
    Form1->buttonClicked(1);
    forget();
    Form2->queryChanged(u"ST");
    Form2->resultPicked(1);  // a later duplicate shows its first occurrence's meaning
    Form2->queryChanged(u"STx");
    Form2->queryChanged(u"");
    EXPECT_EQ(lookupRequests(),
              (Requests{"showView new [(stone),Stone] [second meaning] "
                        "'second meaning'",
                        "showView [stone,(Stone)] [second meaning] "
                        "'second meaning'",
                        // Nothing found keeps the meaning box.
                        "showView new [] [] 'second meaning'", "showView new [] [] ''"}));
    EXPECT_EQ(toolkit.lookup->failures, Requests{});
}

TEST_F(WindowBehaviourTest, SearchThatFailsPartWayShowsWhatItDidThenReports) {
    dir.write("edic.vux", "first meaning\r\n");
    start();
    Form1->buttonClicked(1);
    Form2->queryChanged(u"w");
    forget();
    Form2->queryChanged(u"s");
    EXPECT_EQ(lookupRequests(), (Requests{"showView new [stone] [] 'first meaning'",
                                          "reportFailure List index out of bounds (1)"}));
}

TEST_F(WindowBehaviourTest, UpAndDownMoveThePickAndStopAtTheEnds) {
    start();
    Form1->buttonClicked(1);
    Form2->queryChanged(u"s");
    forget();
    Form2->queryStep(-1);
    Form2->queryStep(1);
    Form2->queryStep(1);
    Form2->queryStep(-1);
    EXPECT_EQ(lookupRequests(), (Requests{"showView [stone,(Stone)] [second meaning] "
                                          "'second meaning'",
                                          "showView [(stone),Stone] [second meaning] "
                                          "'second meaning'"}));
}

// The empty result list's area: suggestions when nothing begins with the query, "nothing
// matched" when there are none, and nothing while the box is empty or results are listed.
TEST_F(WindowBehaviourTest, AQueryThatFindsNothingShowsSuggestionsBesideTheEmptyList) {
    start();
    Form1->buttonClicked(1);
    Form2->queryChanged(u"w");
    forget();
    toolkit.lookup->emptyList.clear();
    Form2->queryChanged(u"stome");
    EXPECT_EQ(Form2->resultListDescription(), "Bunu mu demek istediniz? stone");
    Form2->queryChanged(u"xyz");
    EXPECT_EQ(Form2->resultListDescription(), "Eşleşen sözcük yok");
    Form2->queryChanged(u"wat");
    EXPECT_EQ(Form2->resultListDescription(), "Sorguyla başlayan sözcükler");
    Form2->queryChanged(u"");
    // The list itself stays a document: no rows, the old meaning kept.
    EXPECT_EQ(lookupRequests(),
              (Requests{"showView new [] [] 'first meaning'", "showView new [] [] 'first meaning'",
                        "showView new [(water)] [first meaning] 'first meaning'",
                        "showView new [] [] ''"}));
    EXPECT_EQ(toolkit.lookup->emptyList,
              (Requests{"Bunu mu demek istediniz? stone", "Eşleşen sözcük yok", "", ""}));
}

TEST_F(WindowBehaviourTest, DownPicksASuggestionAndReturnPutsItInTheQueryBox) {
    dir.write("idic.vux", "stone\r\nStone\r\nstore\r\n");
    start();
    Form1->buttonClicked(1);
    Form2->queryChanged(u"stxre");
    forget();
    toolkit.lookup->emptyList.clear();
    const auto press = [](forms::Key key) {
        Form2->keyPressed(*forms::lookupKeyAction(key, "Edit1"));
    };
    press(forms::Key::enter);  // nothing picked yet: nothing happens
    press(forms::Key::down);
    press(forms::Key::down);
    press(forms::Key::down);  // past the last one: nothing happens
    press(forms::Key::up);
    press(forms::Key::up);
    press(forms::Key::up);  // back in the query box: nothing more happens
    press(forms::Key::down);
    press(forms::Key::enter);
    EXPECT_EQ(toolkit.lookup->emptyList, (Requests{"Bunu mu demek istediniz? (store),stone",
                                                   "Bunu mu demek istediniz? store,(stone)",
                                                   "Bunu mu demek istediniz? (store),stone",
                                                   "Bunu mu demek istediniz? store,stone",
                                                   "Bunu mu demek istediniz? (store),stone", ""}));
    EXPECT_EQ(lookupRequests().end()[-2], "setQuery 'store'");
    EXPECT_EQ(lookupRequests().back(), "showView new [(store)] [third meaning] 'third meaning'");
}

TEST_F(WindowBehaviourTest, AClickOnASuggestionPutsItInTheQueryBoxAndSearches) {
    start();
    Form1->buttonClicked(1);
    Form2->queryChanged(u"wqter");
    forget();
    Form2->suggestionClicked(0);
    Form2->suggestionClicked(3);  // no such suggestion: nothing happens
    EXPECT_EQ(
        lookupRequests(),
        (Requests{"setQuery 'water'", "showView new [(water)] [first meaning] 'first meaning'"}));
    EXPECT_EQ(toolkit.lookup->emptyList.back(), "");
}

TEST(LookupKeyTableTest, ReturnInTheQueryBoxTakesTheSuggestion) {
    EXPECT_EQ(forms::lookupKeyAction(forms::Key::enter, "Edit1"), forms::KeyAction::takeSuggestion);
    EXPECT_EQ(forms::lookupKeyAction(forms::Key::enter, "ListBox1"), std::nullopt);
}

TEST_F(WindowBehaviourTest, OkAndTheCloseBoxEmptyOnlyTheMeaningBoxAndHide) {
    start();
    Form1->buttonClicked(1);
    Form2->queryChanged(u"w");
    forget();
    Form2->okClicked();
    EXPECT_EQ(lookupRequests(), (Requests{"showView [(water)] [first meaning] ''", "hide"}));
    forget();
    Form2->closing();  // the face hides the window itself
    EXPECT_EQ(lookupRequests(), Requests{"showView [(water)] [first meaning] ''"});
}

TEST_F(WindowBehaviourTest, ClosingTheMainWindowSavesItsPlaceOrReportsWhy) {
    dir.write("pos.qj", "100\r\n200\r\nkeep\r\n");
    start();
    Form1->face().moveTo(-50, 20);
    Form1->closing();
    EXPECT_EQ(dir.read("pos.qj"), "-50\r\n20\r\nkeep\r\n");
    EXPECT_EQ(toolkit.main->failures, Requests{});

    std::filesystem::remove(dir.path() / "pos.qj");
    std::filesystem::create_directory(dir.path() / "pos.qj");
    forget();
    Form1->closing();
    ASSERT_EQ(toolkit.main->failures.size(), 1u);
    EXPECT_EQ(toolkit.main->failures[0].rfind("Cannot create file \"" + fullPath("pos.qj"), 0), 0u);
    EXPECT_EQ(lookupRequests(), Requests{});  // the hidden lookup window stays hidden

    // With the lookup window shown, the keyboard goes back to its query box after the box.
    Form1->buttonClicked(1);
    forget();
    Form1->closing();
    EXPECT_EQ(lookupRequests(), Requests{"showInFront"});
}

TEST(ErrorTextRulesTest, AddsAFullStopAndCutsLongMessagesOnCharacters) {
    EXPECT_EQ(forms::errorText("List index out of bounds (5)"), "List index out of bounds (5)");
    EXPECT_EQ(forms::errorText("Bitmap image is not valid"), "Bitmap image is not valid.");
    EXPECT_EQ(forms::errorText("ends."), "ends.");
    // A file name's stray byte shows as a replacement character.
    EXPECT_EQ(forms::errorText("Cannot open file \"/t/\xFE\". Is a directory"),
              "Cannot open file \"/t/\uFFFD\". Is a directory.");
    // 500 two-byte letters, an x and the full stop: the first 300 characters and the last 100,
    // each letter whole.
    std::string letters;
    for (int i = 0; i < 500; ++i) letters += i < 300 ? "ş" : "ğ";
    std::string expected;
    for (int i = 0; i < 300; ++i) expected += "ş";
    expected += "\u2026";
    for (int i = 0; i < 98; ++i) expected += "ğ";
    EXPECT_EQ(forms::errorText(letters + "x"), expected + "x.");
    EXPECT_EQ(forms::errorText(std::string(400, 'a')), std::string(400, 'a') + ".");
}

TEST(RowTextTest, RowsAndTipsShowAsMuchOfALineAsTheyTake) {
    EXPECT_EQ(forms::rowText("\xFE"
                             "ehir"),
              "şehir");
    const std::string line(20000, 'e');
    EXPECT_EQ(forms::rowText(line), std::string(1000, 'e') + "\u2026");
    EXPECT_EQ(forms::tipText(line), std::string(10000, 'e') + "\u2026");
    EXPECT_EQ(forms::rowText(line.substr(0, 1000)), line.substr(0, 1000));
}

}  // namespace
