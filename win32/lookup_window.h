#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/faces.h"
#include "win32/error_box.h"
#include "win32/window.h"

// The lookup window drawn with Win32's standard controls: a tool window whose lists are
// owner-data list views drawing their rows from the window, its events passed on to it.
namespace win32face {

class LookupWindow : public Window, public forms::LookupWindowFace {
public:
    LookupWindow(forms::LookupWindowEvents& events, const ErrorBox& errorBox);
    ~LookupWindow() override;

    position::Rect frame() const override { return frameRect(); }
    std::vector<position::Rect> screens() const override { return screenAreas(); }
    void moveTo(int left, int top) override { moveFrameTo(left, top); }
    void show() override;
    void reportFailure(const std::string& text) override;
    void setTexts(const forms::DirectionTexts& texts) override;
    void setQuery(const std::string& text) override;
    void showView(bool resultsChanged) override;
    void showInFront() override;
    void hide() override;

    // Where suggestion i is drawn in the result list's empty area, in the list's client
    // coordinates; empty when it is not.
    RECT suggestionRect(int i) const;

private:
    struct EmptyArea {
        RECT heading;
        std::vector<RECT> suggestions;
    };
    // Where the empty result list's heading and suggestions go; nothing when it has rows or
    // nothing to say.
    EmptyArea emptyArea() const;
    void paintEmptyArea();
    static LRESULT CALLBACK resultListPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR data) noexcept;
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void laidOut() override;
    // Runs what the design's key table says `key`, pressed in `control`, does: true if it did.
    bool ranKey(forms::Key key, HWND control);
    bool notified(const NMHDR& header, LRESULT& result);
    void fitLabel(HWND label);
    void fitColumn(HWND list);
    static LRESULT CALLBACK designKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data) noexcept;

    forms::LookupWindowEvents& window_;
    const ErrorBox& errorBox_;
    HWND label1_;                // prompt above the query box
    HWND edit1_;                 // query box
    HWND label3_;                // heading above the result list
    HWND listBox1_;              // result list
    HWND label2_;                // heading above the meaning view
    HWND listBox2_;              // meaning view
    HWND button1_;               // "TAMAM"
    HWND edit2_;                 // meaning box
    bool showing_ = false;       // the view is being shown: a selection made then is no pick
    bool settingQuery_ = false;  // the query box is being set: its change is no user's typing
    bool meaningStale_ = false;  // the meaning box is drawn dimmed
    std::wstring row_;           // the row a list view is drawing, until it asks again
    HFONT linkFont_ = nullptr;   // the result list's font, underlined, for the suggestions
};

}  // namespace win32face
