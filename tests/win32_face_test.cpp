#include <windows.h>
// commctrl.h needs windows.h before it.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/application.h"
#include "platform/system/errors.h"
#include "platform/system/system_reason.h"
#include "test_support/bitmap_file.h"
#include "test_support/temp_dir.h"
#include "win32/application.h"
#include "win32/error_box.h"
#include "win32/lookup_window.h"
#include "win32/main_window.h"
#include "win32/window.h"

// The Win32 windows made for real in this process and driven with the messages the system
// sends them: texts set, buttons clicked, keys pressed, rows read back from the list views.
// They run on an X server's 1366 x 768 screen (xvfb-run under Wine), whose work area is all of it.
namespace {

using Texts = std::vector<std::string>;

struct Failure {
    std::string text;
    HWND owner;
    bool operator==(const Failure&) const = default;
};

void PrintTo(const Failure& value, std::ostream* out) {
    *out << "'" << value.text << "' over " << value.owner;
}

// Presses the OK button of the next box the thread shows, as soon as the box is active.
class BoxCloser {
public:
    BoxCloser()
        : hook_(::SetWindowsHookExW(WH_CBT, closeOnActivation, nullptr, ::GetCurrentThreadId())) {}
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;
    ~BoxCloser() { ::UnhookWindowsHookEx(hook_); }

private:
    static LRESULT CALLBACK closeOnActivation(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE)
            ::PostMessageW(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDOK, 0);
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
};

// The real error box, closed as soon as it shows, writing down its text and owner.
class RecordingErrorBox : public win32face::ErrorBox {
public:
    mutable std::vector<Failure> failures;

protected:
    void present(const std::string& text, HWND owner) const override {
        failures.push_back({text, owner});
        const BoxCloser closer;
        win32face::ErrorBox::present(text, owner);
    }
};

class Win32FaceTest : public testing::Test {
protected:
    void SetUp() override {
        dir.write("fn0001.bmp", makeBitmap(398, 146));
        dir.write("idic.vux", "water\r\nstone\r\nStone\r\n");
        dir.write("edic.vux", "first meaning\r\nsecond meaning\r\nthird meaning\r\n");
        dir.write("eziv.vux", "nen\r\nsarn\r\n");
        dir.write("iziv.vux", "water\r\nstone\r\n");
    }
    void TearDown() override {
        windows.reset();
        pump();
    }

    void start() {
        windows.emplace(dir.path().string(), toolkit);
        Form1->face().show();
        pump();
    }

    // Runs what the messages sent so far set off, as the message loop would.
    static void pump() { win32face::runWaitingMessages(); }

    HWND mainWindow() const {
        return dynamic_cast<const win32face::MainWindow&>(Form1->face()).handle();
    }
    HWND lookupWindow() const {
        return dynamic_cast<const win32face::LookupWindow&>(Form2->face()).handle();
    }
    HWND mainControl(const char* name) const {
        return dynamic_cast<const win32face::MainWindow&>(Form1->face()).control(name);
    }
    HWND lookupControl(const char* name) const {
        return dynamic_cast<const win32face::LookupWindow&>(Form2->face()).control(name);
    }

    static std::string text(HWND hwnd) {
        wchar_t buffer[1024] = {};
        ::SendMessageW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer));
        return win32face::utf8(buffer);
    }
    static RECT frame(HWND hwnd) {
        RECT rect{};
        ::GetWindowRect(hwnd, &rect);
        return rect;
    }
    // The rows a list view shows, the selected one in brackets.
    static std::string rows(HWND list) {
        const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        const int selected =
            static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
        std::string shown = "[";
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[1024] = {};
            LVITEMW item{};
            item.pszText = buffer;
            item.cchTextMax = 1024;
            ::SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
            const std::string row = win32face::utf8(buffer);
            shown += (i > 0 ? "," : "") + (i == selected ? "(" + row + ")" : row);
        }
        return shown + "]";
    }
    // Both lists and the meaning box, as the user reads them.
    std::string view() const {
        return rows(lookupControl("ListBox1")) + " " + rows(lookupControl("ListBox2")) + " '" +
               text(lookupControl("Edit2")) + "'";
    }

    void click(HWND button) {
        ::SendMessageW(button, BM_CLICK, 0, 0);
        pump();
    }
    void type(const std::string& query) {
        ::SendMessageW(lookupControl("Edit1"), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(win32face::wide(query).c_str()));
        pump();
    }
    void key(HWND hwnd, WPARAM code) {
        ::PostMessageW(hwnd, WM_KEYDOWN, code, 1);
        pump();
    }

    TempDir dir;
    RecordingErrorBox errorBox;
    std::vector<Failure>& failures = errorBox.failures;
    win32face::Toolkit toolkit{errorBox};
    std::optional<forms::Windows> windows;
};

TEST_F(Win32FaceTest, MainWindowComesWhereItWasLeftWithItsDesign) {
    dir.write("pos.qj", "100\r\n200\r\nkeep\r\n");
    start();
    EXPECT_EQ(failures, std::vector<Failure>{});
    EXPECT_EQ(frame(mainWindow()).left, 100);
    EXPECT_EQ(frame(mainWindow()).top, 200);
    RECT client{};
    ::GetClientRect(mainWindow(), &client);
    EXPECT_EQ(client.right, 398);
    EXPECT_EQ(client.bottom, 146);
    EXPECT_EQ(text(mainWindow()), "Marudin");
    EXPECT_EQ(text(mainControl("Label1")), "MARUDIN");
    EXPECT_EQ(text(mainControl("Label2")), "Elf Sözlüğü");
    EXPECT_EQ(text(mainControl("Button1")), "İngilizce - Elfçe");
    EXPECT_EQ(text(mainControl("Button2")), "Elfçe - İngilizce");
    // A fixed size: no maximize box, no sizing border.
    const LONG_PTR style = ::GetWindowLongPtrW(mainWindow(), GWL_STYLE);
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_MINIMIZEBOX), WS_MINIMIZEBOX);
    // The lookup window, hidden, is a tool window beside the main window.
    EXPECT_FALSE(::IsWindowVisible(lookupWindow()));
    EXPECT_NE(::GetWindowLongPtrW(lookupWindow(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(frame(lookupWindow()).left, 245);
    EXPECT_EQ(frame(lookupWindow()).top, 227);
}

// Each button's caption, measured in the font the button really has, lies inside the button with
// room for its frame, at 100 % and at 150 %; a button whose caption fits keeps its designed size.
TEST_F(Win32FaceTest, EveryButtonsCaptionLiesInsideItAtEachScale) {
    start();
    const struct {
        HWND window;
        HWND button;
    } buttons[] = {{mainWindow(), mainControl("Button1")},
                   {mainWindow(), mainControl("Button2")},
                   {lookupWindow(), lookupControl("Button1")}};
    for (const UINT dpi : {96U, 144U}) {
        for (const HWND window : {mainWindow(), lookupWindow()}) {
            RECT suggested = frame(window);
            ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                           reinterpret_cast<LPARAM>(&suggested));
        }
        pump();
        for (const auto& [window, button] : buttons) {
            SCOPED_TRACE(text(button) + " at " + std::to_string(dpi) + " dots an inch");
            const auto font = reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0));
            const forms::Extent caption = win32face::captionExtent(button, font);
            const forms::Extent room = win32face::buttonFrameRoom(dpi);
            RECT client{};
            ::GetClientRect(button, &client);
            EXPECT_LE(caption.width + 2 * room.width, client.right);
            EXPECT_LE(caption.height + 2 * room.height, client.bottom);
        }
    }
    RECT tamam{};
    ::GetClientRect(lookupControl("Button1"), &tamam);
    EXPECT_EQ(tamam.right, win32face::scaled(75, 144));
    EXPECT_EQ(tamam.bottom, win32face::scaled(25, 144));
}

TEST_F(Win32FaceTest, ClosingTheMainWindowSavesWhereItStands) {
    dir.write("pos.qj", "100\r\n200\r\nkeep\r\n");
    start();
    ::SetWindowPos(mainWindow(), nullptr, -50, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SendMessageW(mainWindow(), WM_CLOSE, 0, 0);
    pump();
    EXPECT_EQ(dir.read("pos.qj"), "-50\r\n20\r\nkeep\r\n");
    EXPECT_FALSE(::IsWindowVisible(mainWindow()));
}

struct StartFailure {
    const char* name;
    const char* picture;  // nullptr: none; "valid": a sound one
    const char* position;
    std::string failure;  // %P for the picture's full path
    const char* banner;
    int left;  // where the main window's frame ends up
};

void PrintTo(const StartFailure& value, std::ostream* out) {
    *out << value.name;
}

class StartFailureTest : public Win32FaceTest, public testing::WithParamInterface<StartFailure> {};

// Each failure shows in an error box over the main window, which then lies whole on the
// 1366 x 768 screen: moved up the least from its designed place, at its bottom edge.
TEST_P(StartFailureTest, ReportsOverTheMainWindowAndFitsItOnTheScreen) {
    const StartFailure& c = GetParam();
    std::filesystem::remove(dir.path() / "fn0001.bmp");
    if (c.picture != nullptr) {
        dir.write("fn0001.bmp",
                  std::string(c.picture) == "valid" ? makeBitmap(398, 146) : c.picture);
    }
    dir.write("pos.qj", c.position);
    start();
    std::string failure = c.failure;
    if (const size_t at = failure.find("%P"); at != std::string::npos) {
        failure.replace(at, 2, dir.file("fn0001.bmp"));
    }
    EXPECT_EQ(failures, (std::vector<Failure>{{failure, mainWindow()}}));
    EXPECT_EQ(text(mainControl("Label1")), c.banner);
    EXPECT_EQ(frame(mainWindow()).left, c.left);
    EXPECT_EQ(frame(mainWindow()).bottom, 768);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartFailureTest,
    testing::Values(StartFailure{"noPicture", nullptr, "100\r\n200\r\n",
                                 "Cannot open file \"%P\". " +
                                     platform::shownText(
                                         platform::reasonText(platform::FileFailure::NoSuchFile)),
                                 "wwwwwwwwwwwwwwwwww", 401},
                    StartFailure{"badPicture", "GIF89a", "100\r\n200\r\n",
                                 "Bitmap image is not valid.", "wwwwwwwwwwwwwwwwww", 401},
                    StartFailure{"badLeft", "valid", "abc\r\n200\r\n",
                                 "'abc' is not a valid integer value.", "MARUDIN", 401},
                    StartFailure{"badTop", "valid", "100\r\n2x\r\n",
                                 "'2x' is not a valid integer value.", "MARUDIN", 100},
                    StartFailure{"oneLine", "valid", "100\r\n", "List index out of bounds (1)",
                                 "MARUDIN", 100}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Win32FaceTest, PlaceOffEveryScreenComesToThePrimaryScreensCorner) {
    dir.write("pos.qj", "5000\r\n-3000\r\n");
    start();
    EXPECT_EQ(frame(mainWindow()).left, 0);
    EXPECT_EQ(frame(mainWindow()).top, 0);
    EXPECT_EQ(frame(lookupWindow()).left, 145);
    EXPECT_EQ(frame(lookupWindow()).top, 27);
}

TEST_F(Win32FaceTest, DirectionButtonsRetitleEmptyAndLoadTheirPair) {
    start();
    click(mainControl("Button1"));
    EXPECT_TRUE(::IsWindowVisible(lookupWindow()));
    EXPECT_EQ(::GetFocus(), lookupControl("Edit1"));
    EXPECT_EQ((Texts{text(lookupWindow()), text(lookupControl("Label1")),
                     text(lookupControl("Label2")), text(lookupControl("Label3"))}),
              (Texts{"İngilizce - Elfçe", "İngilizce Sözcük Girin", "Elfçe Anlamı", "Kelime"}));
    type("st");
    EXPECT_EQ(view(), "[(stone),Stone] [second meaning] 'second meaning'");

    click(mainControl("Button2"));
    EXPECT_EQ(
        (Texts{text(lookupWindow()), text(lookupControl("Label1")), text(lookupControl("Label2"))}),
        (Texts{"Elfçe - İngilizce", "Elfçe Sözcük Girin", "İngilizce Anlamı"}));
    EXPECT_EQ(text(lookupControl("Edit1")), "");
    EXPECT_EQ(view(), "[] [] ''");
    type("s");
    EXPECT_EQ(view(), "[(sarn)] [stone] 'stone'");
    EXPECT_EQ(failures, std::vector<Failure>{});
}

// Keys typed as a direction button is pressed, before its click is handled, are still in the
// queue while the pair loads: they reach the query box, in their order.
TEST_F(Win32FaceTest, KeysTypedAsADirectionButtonIsClickedReachTheQueryBox) {
    start();
    ::SetForegroundWindow(mainWindow());
    ::SetFocus(mainControl("Button1"));
    pump();
    INPUT keys[4] = {};
    const WORD letters[] = {'S', 'T'};
    for (size_t i = 0; i < std::size(keys); ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = letters[i / 2];
        keys[i].ki.dwFlags = i % 2 == 0 ? 0 : KEYEVENTF_KEYUP;
    }
    ASSERT_EQ(::SendInput(4, keys, sizeof(INPUT)), 4u);
    ::SendMessageW(mainControl("Button1"), BM_CLICK, 0, 0);
    pump();
    EXPECT_EQ(text(lookupControl("Edit1")), "st");
    EXPECT_EQ(view(), "[(stone),Stone] [second meaning] 'second meaning'");
}

TEST_F(Win32FaceTest, AMissingWordFileIsReportedOverTheMainWindow) {
    std::filesystem::remove(dir.path() / "idic.vux");
    start();
    click(mainControl("Button1"));
    EXPECT_EQ(failures,
              (std::vector<Failure>{
                  {"Cannot open file \"" + dir.file("idic.vux") + "\". " +
                       platform::shownText(platform::reasonText(platform::FileFailure::NoSuchFile)),
                   mainWindow()}}));
    EXPECT_TRUE(::IsWindowVisible(lookupWindow()));
    // Closing the box made the main window the active one; typing goes on in the query box.
    EXPECT_EQ(::GetActiveWindow(), lookupWindow());
    EXPECT_EQ(::GetFocus(), lookupControl("Edit1"));
}

TEST_F(Win32FaceTest, TypingPickingAndUpAndDownShowWhatWasFound) {
    start();
    click(mainControl("Button1"));
    type("ST");
    EXPECT_EQ(view(), "[(stone),Stone] [second meaning] 'second meaning'");
    // The user picks the second row: a later duplicate shows its first occurrence's meaning.
    LVITEMW picked{};
    picked.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    picked.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(lookupControl("ListBox1"), LVM_SETITEMSTATE, 1,
                   reinterpret_cast<LPARAM>(&picked));
    pump();
    EXPECT_EQ(view(), "[stone,(Stone)] [second meaning] 'second meaning'");
    key(lookupControl("Edit1"), VK_UP);
    EXPECT_EQ(view(), "[(stone),Stone] [second meaning] 'second meaning'");
    key(lookupControl("Edit1"), VK_UP);  // nothing past the first
    EXPECT_EQ(view(), "[(stone),Stone] [second meaning] 'second meaning'");
    key(lookupControl("Edit1"), VK_DOWN);
    EXPECT_EQ(view(), "[stone,(Stone)] [second meaning] 'second meaning'");
    // Nothing found keeps the meaning box, until the query is emptied.
    type("STx");
    EXPECT_EQ(view(), "[] [] 'second meaning'");
    type("");
    EXPECT_EQ(view(), "[] [] ''");
    type("w");
    EXPECT_EQ(view(), "[(water)] [first meaning] 'first meaning'");
    EXPECT_EQ(failures, std::vector<Failure>{});
}

// A query nothing begins with: the list keeps no rows, its empty area shows the suggestions,
// which a click or Down and Return put into the query box.
TEST_F(Win32FaceTest, SuggestionsShowInTheEmptyListAndAClickOrReturnTakesOne) {
    start();
    click(mainControl("Button1"));
    const auto& face = dynamic_cast<const win32face::LookupWindow&>(Form2->face());
    type("stome");
    EXPECT_EQ(view(), "[] [] ''");
    const RECT place = face.suggestionRect(0);
    ASSERT_GT(place.bottom, place.top);
    RECT client{};
    ::GetClientRect(lookupControl("ListBox1"), &client);
    EXPECT_LE(place.bottom, client.bottom);
    ::SendMessageW(lookupControl("ListBox1"), WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2));
    pump();
    EXPECT_EQ(text(lookupControl("Edit1")), "stone");
    EXPECT_EQ(view(), "[(stone),Stone] [second meaning] 'second meaning'");
    EXPECT_EQ(face.suggestionRect(0).bottom, 0);

    type("wqter");
    key(lookupControl("Edit1"), VK_DOWN);
    key(lookupControl("Edit1"), VK_RETURN);
    EXPECT_EQ(text(lookupControl("Edit1")), "water");
    EXPECT_EQ(view(), "[(water)] [first meaning] 'first meaning'");

    type("xyz");  // nothing to suggest: the area says so, with no suggestion to click
    EXPECT_EQ(face.suggestionRect(0).bottom, 0);
    EXPECT_EQ(failures, std::vector<Failure>{});
}

TEST_F(Win32FaceTest, SearchThatFailsPartWayShowsWhatItFoundThenReports) {
    dir.write("edic.vux", "first meaning\r\n");
    start();
    click(mainControl("Button1"));
    type("w");
    type("s");
    EXPECT_EQ(failures, (std::vector<Failure>{{"List index out of bounds (1)", lookupWindow()}}));
    EXPECT_EQ(view(), "[stone] [] 'first meaning'");
}

// The colour a list view paints at a point of its client area.
COLORREF paintedAt(HWND list, POINT point) {
    RECT client{};
    ::GetClientRect(list, &client);
    const HDC screen = ::GetDC(list);
    const HDC dc = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    const COLORREF colour = ::GetPixel(dc, point.x, point.y);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(list, screen);
    return colour;
}

// Up and Down move the pick while the focus stays in the query box; the picked row is drawn in
// the highlight colour all the same, not in the faint colour of an unfocused selection.
TEST_F(Win32FaceTest, ThePickedRowIsHighlightedWhileTheQueryBoxHasTheFocus) {
    start();
    click(mainControl("Button1"));
    type("st");
    key(lookupControl("Edit1"), VK_DOWN);
    ASSERT_EQ(view(), "[stone,(Stone)] [second meaning] 'second meaning'");
    ASSERT_EQ(::GetFocus(), lookupControl("Edit1"));
    const HWND list = lookupControl("ListBox1");
    const auto rowStart = [list](int row) {
        RECT place{};
        ListView_GetItemRect(list, row, &place, LVIR_LABEL);
        return POINT{place.left + 1, (place.top + place.bottom) / 2};
    };
    EXPECT_EQ(paintedAt(list, rowStart(1)), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(paintedAt(list, rowStart(0)), ::GetSysColor(COLOR_HIGHLIGHT));
}

// A row shows at most 1000 bytes of its line; the tooltip of a clipped row shows the line whole,
// and a row shown whole gets none.
TEST_F(Win32FaceTest, AClippedRowShowsWholeInItsTooltip) {
    const std::string meaning(1500, 'm');
    dir.write("edic.vux", "short\r\n" + meaning + "\r\nthird\r\n");
    start();
    click(mainControl("Button1"));
    type("st");
    const HWND list = lookupControl("ListBox2");
    std::wstring row(2000, L'\0');
    LVITEMW item{};
    item.pszText = row.data();
    item.cchTextMax = 2000;
    row.resize(static_cast<size_t>(
        ::SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item))));
    EXPECT_EQ(win32face::utf8(row), std::string(1000, 'm') + "\u2026");

    const auto tip = [&](DWORD flags) {
        std::wstring text(4096, L'\0');
        text[0] = L'-';
        NMLVGETINFOTIPW request{};
        request.hdr.hwndFrom = list;
        request.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(list));
        request.hdr.code = LVN_GETINFOTIPW;
        request.dwFlags = flags;
        request.pszText = text.data();
        request.cchTextMax = 4096;
        request.iItem = 0;
        ::SendMessageW(lookupWindow(), WM_NOTIFY, request.hdr.idFrom,
                       reinterpret_cast<LPARAM>(&request));
        return win32face::utf8(text.c_str());
    };
    EXPECT_EQ(tip(0), meaning);
    EXPECT_EQ(tip(LVGIT_UNFOLDED), "-");
}

TEST_F(Win32FaceTest, TabRunsFromTheQueryBoxThroughTheResultsToTamam) {
    start();
    click(mainControl("Button1"));
    const HWND order[] = {lookupControl("Edit1"), lookupControl("ListBox1"),
                          lookupControl("Button1"), lookupControl("Edit1")};
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        ASSERT_EQ(::GetFocus(), order[i]) << i;
        key(order[i], VK_TAB);
    }
    EXPECT_EQ(::GetFocus(), order[3]);
}

TEST_F(Win32FaceTest, EscapeTamamAndTheCloseBoxHideTheWindowAndEmptyTheMeaningBox) {
    start();
    const auto showAndFind = [this] {
        click(mainControl("Button1"));
        type("w");
        ASSERT_EQ(view(), "[(water)] [first meaning] 'first meaning'");
    };
    showAndFind();
    key(lookupControl("Edit1"), VK_RETURN);  // Enter in the query box presses nothing
    EXPECT_TRUE(::IsWindowVisible(lookupWindow()));
    key(lookupControl("Edit1"), VK_ESCAPE);
    EXPECT_FALSE(::IsWindowVisible(lookupWindow()));
    EXPECT_EQ(view(), "[(water)] [first meaning] ''");

    showAndFind();
    ::SetFocus(lookupControl("Button1"));
    key(lookupControl("Button1"), VK_RETURN);
    EXPECT_FALSE(::IsWindowVisible(lookupWindow()));
    EXPECT_EQ(view(), "[(water)] [first meaning] ''");

    showAndFind();
    ::SendMessageW(lookupWindow(), WM_CLOSE, 0, 0);
    pump();
    EXPECT_TRUE(::IsWindow(lookupWindow()));
    EXPECT_FALSE(::IsWindowVisible(lookupWindow()));
    EXPECT_EQ(view(), "[(water)] [first meaning] ''");
}

}  // namespace
