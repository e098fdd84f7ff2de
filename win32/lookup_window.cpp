#include "win32/lookup_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "forms/layout.h"
#include "win32/error_box.h"

namespace win32face {

namespace {

constexpr int kEdit1 = 101;
constexpr int kListBox1 = 102;
constexpr int kListBox2 = 103;
constexpr int kButton1 = 104;  // not IDOK: Enter in the query box presses nothing
constexpr int kEdit2 = 105;

constexpr DWORD kListStyle =
    LVS_OWNERDATA | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS;

void copyInto(const std::string& text, wchar_t* buffer, int size) {
    if (buffer == nullptr || size <= 0) return;
    const std::wstring shown = wide(text);
    const size_t count = std::min(shown.size(), static_cast<size_t>(size - 1));
    std::wmemcpy(buffer, shown.data(), count);
    buffer[count] = L'\0';
}

// Takes the selection and the focus off the rows that have them. Not by setting the state of
// every row (item -1): some list views then visit each row, a million for a one-letter query.
void unselect(HWND list) {
    for (const UINT which : {LVNI_SELECTED, LVNI_FOCUSED}) {
        const int row = ListView_GetNextItem(list, -1, which);
        if (row >= 0) ListView_SetItemState(list, row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

}  // namespace

LookupWindow::LookupWindow(TForm2& window) : window_(window) {
    createWindow(L"MarudinLookup", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW,
                 L"Form2", forms::kLookupDesign);
    // Each heading comes just before the control it names, so that a screen reader names the
    // control by it; the tab stops run query box, result list, "TAMAM".
    label1_ = addControl(L"STATIC", "Label1", SS_LEFT | SS_NOPREFIX, 0, -1, L"Label1");
    edit1_ = addControl(L"EDIT", "Edit1", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, kEdit1);
    label3_ = addControl(L"STATIC", "Label3", SS_LEFT | SS_NOPREFIX, 0, -1, L"Kelime");
    listBox1_ =
        addControl(WC_LISTVIEWW, "ListBox1", kListStyle | WS_TABSTOP, WS_EX_CLIENTEDGE, kListBox1);
    label2_ = addControl(L"STATIC", "Label2", SS_LEFT | SS_NOPREFIX, 0, -1, L"Label2");
    listBox2_ = addControl(WC_LISTVIEWW, "ListBox2", kListStyle, WS_EX_CLIENTEDGE, kListBox2);
    button1_ = addControl(L"BUTTON", "Button1", BS_PUSHBUTTON | WS_TABSTOP, 0, kButton1, L"TAMAM");
    edit2_ = addControl(L"EDIT", "Edit2", ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE, kEdit2);
    for (HWND list : {listBox1_, listBox2_}) {
        ListView_SetExtendedListViewStyle(
            list, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_DOUBLEBUFFER);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = 100;
        ListView_InsertColumn(list, 0, &column);
    }
    ::SetWindowSubclass(edit1_, queryBoxKeys, 1, reinterpret_cast<DWORD_PTR>(this));
    makeFonts();
    layout();
}

LookupWindow::~LookupWindow() {
    if (hwnd_ != nullptr) {
        ::RemoveWindowSubclass(edit1_, queryBoxKeys, 1);
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
    for (HFONT font : {windowFont_, headingFont_}) {
        if (font != nullptr) ::DeleteObject(font);
    }
}

void LookupWindow::makeFonts() {
    const HFONT old[] = {windowFont_, headingFont_};
    windowFont_ = makeFont(L"MS Sans Serif", -11, dpi());
    headingFont_ = makeFont(L"MS Sans Serif", -11, dpi(), true);
    for (HWND control : {edit1_, listBox1_, listBox2_, button1_, edit2_}) {
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), TRUE);
    }
    for (HWND label : {label1_, label2_, label3_}) {
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(headingFont_), TRUE);
    }
    for (HFONT font : old) {
        if (font != nullptr) ::DeleteObject(font);
    }
}

void LookupWindow::laidOut() {
    for (HWND label : {label1_, label2_, label3_}) fitLabel(label);
    for (HWND list : {listBox1_, listBox2_}) fitColumn(list);
}

// A heading is as wide as its text, as the design's labels size themselves.
void LookupWindow::fitLabel(HWND label) {
    const int length = ::GetWindowTextLengthW(label);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(label, text.data(), length + 1);
    const HDC dc = ::GetDC(label);
    const HGDIOBJ old = ::SelectObject(dc, headingFont_);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), length, &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(label, dc);
    RECT place{};
    ::GetWindowRect(label, &place);
    ::MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&place), 2);
    ::SetWindowPos(label, nullptr, 0, 0, size.cx, place.bottom - place.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(hwnd_, &place, TRUE);
}

// The one column fills the list, whatever its scroll bar leaves; a row too long for it is
// clipped and shown whole in its tooltip.
void LookupWindow::fitColumn(HWND list) {
    ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE_USEHEADER);
}

void LookupWindow::show() {
    ::ShowWindow(hwnd_, SW_SHOW);
}

void LookupWindow::reportFailure(const std::string& text) {
    showError(text, hwnd_);
}

void LookupWindow::setTexts(const forms::DirectionTexts& texts) {
    ::SetWindowTextW(hwnd_, wide(texts.caption).c_str());
    ::SetWindowTextW(label1_, wide(texts.prompt).c_str());
    ::SetWindowTextW(label2_, wide(texts.meaningHeading).c_str());
    fitLabel(label1_);
    fitLabel(label2_);
}

void LookupWindow::setQuery(const std::string& text) {
    settingQuery_ = true;
    ::SetWindowTextW(edit1_, wide(text).c_str());
    settingQuery_ = false;
}

void LookupWindow::showView(bool resultsChanged) {
    showing_ = true;
    // Only a new result list is counted again: a pick need not lay out a long list again.
    if (resultsChanged) {
        unselect(listBox1_);
        ListView_SetItemCountEx(listBox1_, window_.rowCount(TForm2::List::results), 0);
        fitColumn(listBox1_);
    }
    const int selected = window_.selectedResult();
    if (selected >= 0 && selected < window_.rowCount(TForm2::List::results)) {
        ListView_SetItemState(listBox1_, selected, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(listBox1_, selected, FALSE);
    } else if (!resultsChanged) {
        unselect(listBox1_);
    }
    ListView_SetItemCountEx(listBox2_, window_.rowCount(TForm2::List::meaning), 0);
    fitColumn(listBox2_);
    ::InvalidateRect(listBox2_, nullptr, TRUE);
    meaningStale_ = window_.meaningBoxStale();
    ::SetWindowTextW(edit2_, wide(window_.meaningBox()).c_str());
    // A long meaning is read from its start.
    ::SendMessageW(edit2_, EM_SETSEL, 0, 0);
    ::SendMessageW(edit2_, EM_SCROLLCARET, 0, 0);
    ::InvalidateRect(edit2_, nullptr, TRUE);
    showing_ = false;
}

void LookupWindow::showInFront(const forms::MainWindowFace&) {
    // The focus moves to the query box at once, in this thread: keys the user types meanwhile,
    // even while the pair loads, are taken from the queue by the query box, in their order.
    ::SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(hwnd_);
    ::SetActiveWindow(hwnd_);
    ::SetFocus(edit1_);
    ::UpdateWindow(hwnd_);
}

void LookupWindow::hide() {
    ::ShowWindow(hwnd_, SW_HIDE);
}

LRESULT CALLBACK LookupWindow::queryBoxKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR data) noexcept {
    // Up and Down in the query box browse the results while typing goes on.
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        reinterpret_cast<LookupWindow*>(data)->window_.queryStep(wParam == VK_DOWN ? 1 : -1);
        return 0;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

bool LookupWindow::notified(const NMHDR& header, LRESULT& result) {
    const bool results = header.hwndFrom == listBox1_;
    if (!results && header.hwndFrom != listBox2_) return false;
    const TForm2::List list = results ? TForm2::List::results : TForm2::List::meaning;
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
            if ((item.mask & LVIF_TEXT) != 0) {
                row_ = wide(window_.rowText(list, item.iItem));
                item.pszText = row_.data();
            }
            return true;
        }
        case LVN_GETINFOTIPW: {
            auto& tip = reinterpret_cast<NMLVGETINFOTIPW&>(const_cast<NMHDR&>(header));
            // A row the list shows whole needs no tooltip.
            if ((tip.dwFlags & LVGIT_UNFOLDED) == 0) {
                copyInto(window_.rowTip(list, tip.iItem), tip.pszText, tip.cchTextMax);
            }
            return true;
        }
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if (results && !showing_ && change.iItem >= 0 && (change.uChanged & LVIF_STATE) != 0 &&
                (change.uNewState & LVIS_SELECTED) != 0 &&
                (change.uOldState & LVIS_SELECTED) == 0) {
                window_.resultPicked(change.iItem);
            }
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

bool LookupWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_NOTIFY:
            return notified(*reinterpret_cast<const NMHDR*>(lParam), result);
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kEdit1:
                    if (HIWORD(wParam) == EN_CHANGE && !settingQuery_) {
                        const int length = ::GetWindowTextLengthW(edit1_);
                        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
                        const int got = ::GetWindowTextW(edit1_, text.data(), length + 1);
                        text.resize(static_cast<size_t>(got));
                        window_.queryChanged(std::u16string_view(
                            reinterpret_cast<const char16_t*>(text.data()), text.size()));
                    }
                    return true;
                case kButton1:
                    if (HIWORD(wParam) == BN_CLICKED) window_.okClicked();
                    return true;
                case IDCANCEL:  // Escape puts the window away, as "TAMAM" does.
                    window_.okClicked();
                    return true;
                default:
                    return LOWORD(wParam) == IDOK;
            }
        case WM_CTLCOLORSTATIC: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            const HWND control = reinterpret_cast<HWND>(lParam);
            result = ::DefWindowProcW(hwnd_, message, wParam, lParam);
            if (control == label1_ || control == label2_ || control == label3_) {
                // The window's own text colour: the link colour some themes give is too pale to
                // read on the window's face (Wine's is); bold already marks a heading.
                ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
            } else if (control == edit2_ && meaningStale_) {
                // A meaning no listed result has is dimmed, so that it is not read as the
                // meaning of what was typed.
                ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
            }
            return true;
        }
        case WM_CLOSE:
            // The close box only hides the window.
            window_.closing();
            hide();
            return true;
        default:
            return false;
    }
}

}  // namespace win32face
