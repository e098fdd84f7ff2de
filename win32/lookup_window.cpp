#include "win32/lookup_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <optional>

#include "forms/design.h"
#include "win32/accessible.h"

namespace win32face {

namespace {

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

// Draws a selected row in the highlight colours whether or not the list has the focus: the user
// moves the pick with Up and Down from the query box, and the list's own unfocused selection
// is a grey hard to follow.
LRESULT drawnInHighlight(HWND list, NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: {
            const int row = static_cast<int>(draw.nmcd.dwItemSpec);
            if (ListView_GetItemState(list, row, LVIS_SELECTED) == 0) return CDRF_DODEFAULT;
            // The list would put its own colours over these for a row it draws as selected.
            draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED);
            draw.clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            draw.clrTextBk = ::GetSysColor(COLOR_HIGHLIGHT);
            return CDRF_NEWFONT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

}  // namespace

LookupWindow::LookupWindow(forms::LookupWindowEvents& events, const ErrorBox& errorBox)
    : window_(events), errorBox_(errorBox) {
    createWindow(L"MarudinLookup", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW,
                 forms::kLookupDesign);
    label1_ = control("Label1");
    edit1_ = control("Edit1");
    label3_ = control("Label3");
    listBox1_ = control("ListBox1");
    label2_ = control("Label2");
    listBox2_ = control("ListBox2");
    button1_ = control("Button1");
    edit2_ = control("Edit2");
    for (HWND list : {listBox1_, listBox2_}) {
        ListView_SetExtendedListViewStyle(
            list, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP | LVS_EX_DOUBLEBUFFER);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = 100;
        ListView_InsertColumn(list, 0, &column);
    }
    // The result list draws its empty area itself, and takes clicks on the suggestions there.
    ::SetWindowSubclass(listBox1_, resultListPaint, 2, reinterpret_cast<DWORD_PTR>(this));
    // The keys the design gives a control are caught there.
    for (const forms::KeyBinding& binding : forms::kLookupKeys) {
        if (binding.control != nullptr) {
            ::SetWindowSubclass(control(binding.control), designKeys, 1,
                                reinterpret_cast<DWORD_PTR>(this));
        }
    }
    layout();
}

LookupWindow::~LookupWindow() {
    if (linkFont_ != nullptr) ::DeleteObject(linkFont_);
    if (hwnd_ != nullptr) {
        for (const forms::KeyBinding& binding : forms::kLookupKeys) {
            if (binding.control != nullptr) {
                ::RemoveWindowSubclass(control(binding.control), designKeys, 1);
            }
        }
        ::RemoveWindowSubclass(listBox1_, resultListPaint, 2);
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
        hwnd_ = nullptr;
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
    const HGDIOBJ old = ::SelectObject(dc, font(designOf(label)->font));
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
// clipped and shown whole in its tooltip. Some list views lay every row out again when the
// width is set, so it is set only when it changes.
void LookupWindow::fitColumn(HWND list) {
    RECT client{};
    ::GetClientRect(list, &client);
    if (ListView_GetColumnWidth(list, 0) != client.right) {
        ListView_SetColumnWidth(list, 0, client.right);
    }
}

void LookupWindow::show() {
    ::ShowWindow(hwnd_, SW_SHOW);
}

void LookupWindow::reportFailure(const std::string& text) {
    errorBox_.show(text, hwnd_);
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
    // Typing goes on after the text, as after the user's own.
    const auto end = static_cast<LPARAM>(::GetWindowTextLengthW(edit1_));
    ::SendMessageW(edit1_, EM_SETSEL, static_cast<WPARAM>(end), end);
    settingQuery_ = false;
}

void LookupWindow::showView(bool resultsChanged) {
    showing_ = true;
    // Only a new result list is counted again: a pick need not lay out a long list again.
    if (resultsChanged) {
        unselect(listBox1_);
        ListView_SetItemCountEx(listBox1_,
                                window_.rowCount(forms::LookupWindowEvents::List::results), 0);
        fitColumn(listBox1_);
    }
    const int selected = window_.selectedResult();
    if (selected >= 0 && selected < window_.rowCount(forms::LookupWindowEvents::List::results)) {
        ListView_SetItemState(listBox1_, selected, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(listBox1_, selected, FALSE);
    } else if (!resultsChanged) {
        unselect(listBox1_);
    }
    // The empty area is drawn anew, and a screen reader told what it says.
    ::InvalidateRect(listBox1_, nullptr, TRUE);
    describe(listBox1_, window_.resultListDescription().c_str());
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, listBox1_, OBJID_CLIENT, CHILDID_SELF);
    ListView_SetItemCountEx(listBox2_, window_.rowCount(forms::LookupWindowEvents::List::meaning),
                            0);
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

void LookupWindow::showInFront() {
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

bool LookupWindow::ranKey(forms::Key key, HWND control) {
    const forms::ControlDesign* design = designOf(control);
    const std::optional<forms::KeyAction> action =
        forms::lookupKeyAction(key, design != nullptr ? design->name : "");
    if (!action) return false;
    window_.keyPressed(*action);
    return true;
}

LRESULT CALLBACK LookupWindow::designKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data) noexcept {
    auto* window = reinterpret_cast<LookupWindow*>(data);
    switch (message) {
        case WM_GETDLGCODE: {
            // Return is the dialog's default button otherwise; the design gives it the control.
            const auto* pending = reinterpret_cast<const MSG*>(lParam);
            const LRESULT code = ::DefSubclassProc(hwnd, message, wParam, lParam);
            if (pending != nullptr && pending->message == WM_KEYDOWN &&
                pending->wParam == VK_RETURN && window->designOf(hwnd) != nullptr &&
                forms::lookupKeyAction(forms::Key::enter, window->designOf(hwnd)->name)) {
                return code | DLGC_WANTMESSAGE;
            }
            return code;
        }
        case WM_KEYDOWN: {
            const std::optional<forms::Key> key = wParam == VK_UP     ? forms::Key::up
                                                  : wParam == VK_DOWN ? forms::Key::down
                                                  : wParam == VK_RETURN
                                                      ? forms::Key::enter
                                                      : std::optional<forms::Key>();
            if (key && window->ranKey(*key, hwnd)) return 0;
            break;
        }
        case WM_CHAR:
            // The Return taken above: a one-line box would only beep at it.
            if (wParam == L'\r' && window->designOf(hwnd) != nullptr &&
                forms::lookupKeyAction(forms::Key::enter, window->designOf(hwnd)->name)) {
                return 0;
            }
            break;
        default:
            break;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

LookupWindow::EmptyArea LookupWindow::emptyArea() const {
    EmptyArea area{};
    const std::string& heading = window_.emptyListHeading();
    if (heading.empty() || window_.rowCount(forms::LookupWindowEvents::List::results) > 0) {
        return area;
    }
    RECT client{};
    ::GetClientRect(listBox1_, &client);
    const int margin = 3;
    const HDC dc = ::GetDC(listBox1_);
    const HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(listBox1_, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    area.heading = RECT{margin, margin, client.right - margin, margin};
    const std::wstring text = wide(heading);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area.heading,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    area.heading.right = client.right - margin;  // the whole width, as it is drawn
    ::SelectObject(dc, old);
    ::ReleaseDC(listBox1_, dc);
    int top = area.heading.bottom + 4;
    const int line = metrics.tmHeight + 2;
    for (size_t i = 0; i < window_.suggestions().size(); ++i) {
        area.suggestions.push_back(RECT{margin, top, client.right - margin, top + line});
        top += line;
    }
    return area;
}

RECT LookupWindow::suggestionRect(int i) const {
    const EmptyArea area = emptyArea();
    if (i < 0 || i >= static_cast<int>(area.suggestions.size())) return RECT{};
    return area.suggestions[static_cast<size_t>(i)];
}

void LookupWindow::paintEmptyArea() {
    const EmptyArea area = emptyArea();
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(listBox1_, &paint);
    RECT client{};
    ::GetClientRect(listBox1_, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(listBox1_, WM_GETFONT, 0, 0));
    if (linkFont_ == nullptr) {
        LOGFONTW underlined{};
        ::GetObjectW(font, sizeof underlined, &underlined);
        underlined.lfUnderline = TRUE;
        linkFont_ = ::CreateFontIndirectW(&underlined);
    }
    const HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    // The heading is dimmed as a hint is: it is not a result.
    ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    const std::wstring heading = wide(window_.emptyListHeading());
    RECT place = area.heading;
    ::DrawTextW(dc, heading.c_str(), static_cast<int>(heading.size()), &place,
                DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, linkFont_);
    for (size_t i = 0; i < area.suggestions.size(); ++i) {
        RECT line = area.suggestions[i];
        const bool picked = static_cast<int>(i) == window_.pickedSuggestion();
        if (picked) ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        // In the window's text colour: some themes' link colour is too pale to read on it.
        ::SetTextColor(dc, ::GetSysColor(picked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        line.left += 1;
        const std::wstring text = wide(window_.suggestions()[i]);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ::SelectObject(dc, old);
    ::EndPaint(listBox1_, &paint);
}

LRESULT CALLBACK LookupWindow::resultListPaint(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR data) noexcept {
    auto* window = reinterpret_cast<LookupWindow*>(data);
    switch (message) {
        case WM_PAINT:
            // An empty list draws nothing but its background: the area is drawn here instead.
            if (window->emptyArea().heading.bottom == 0) break;
            window->paintEmptyArea();
            return 0;
        case WM_LBUTTONDOWN: {
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            const EmptyArea area = window->emptyArea();
            for (size_t i = 0; i < area.suggestions.size(); ++i) {
                if (::PtInRect(&area.suggestions[i], at)) {
                    window->window_.suggestionClicked(static_cast<int>(i));
                    return 0;
                }
            }
            break;
        }
        default:
            break;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

bool LookupWindow::notified(const NMHDR& header, LRESULT& result) {
    const bool results = header.hwndFrom == listBox1_;
    if (!results && header.hwndFrom != listBox2_) return false;
    const forms::LookupWindowEvents::List list = results ? forms::LookupWindowEvents::List::results
                                                         : forms::LookupWindowEvents::List::meaning;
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
        case NM_CUSTOMDRAW:
            result = drawnInHighlight(
                header.hwndFrom, reinterpret_cast<NMLVCUSTOMDRAW&>(const_cast<NMHDR&>(header)));
            return true;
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
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == idOf("Edit1")) {
                if (HIWORD(wParam) == EN_CHANGE && !settingQuery_) {
                    const int length = ::GetWindowTextLengthW(edit1_);
                    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
                    const int got = ::GetWindowTextW(edit1_, text.data(), length + 1);
                    text.resize(static_cast<size_t>(got));
                    window_.queryChanged(std::u16string_view(
                        reinterpret_cast<const char16_t*>(text.data()), text.size()));
                }
                return true;
            }
            if (id == idOf("Button1")) {
                if (HIWORD(wParam) == BN_CLICKED) window_.okClicked();
                return true;
            }
            // The dialog keys: Escape comes as IDCANCEL, for anywhere in the window.
            if (id == IDCANCEL) return ranKey(forms::Key::escape, nullptr);
            return id == IDOK;
        }
        case WM_CTLCOLORSTATIC: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            const HWND control = reinterpret_cast<HWND>(lParam);
            if (control == edit2_) {
                result = ::DefWindowProcW(hwnd_, message, wParam, lParam);
                // A meaning no listed result has is dimmed, so that it is not read as the
                // meaning of what was typed.
                if (meaningStale_) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
                return true;
            }
            return colourText(control, dc, result);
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
