#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/faces.h"
#include "platform/picture/bitmap.h"

// Faces that draw nothing: each writes down what its window asks of it, one line a request, so
// that a test reads the windows' steps in their order. One 1366 x 768 screen, panels left out.
namespace test_support {

// What both windows' faces write down alike, for a face of kind `Face`.
template <typename Face>
class RecordingFace : public Face {
public:
    std::vector<std::string> requests;  // e.g. "moveTo 401 665", "reportFailure ..."
    std::vector<std::string> failures;  // the error boxes' texts
    position::Rect frameNow{0, 0, 0, 0};
    std::vector<position::Rect> screenAreas{{0, 0, 1366, 740}};

    position::Rect frame() const override { return frameNow; }
    std::vector<position::Rect> screens() const override { return screenAreas; }
    void moveTo(int left, int top) override {
        frameNow.left = left;
        frameNow.top = top;
        note("moveTo " + std::to_string(left) + " " + std::to_string(top));
    }
    void show() override { note("show"); }
    void reportFailure(const std::string& text) override {
        failures.push_back(text);
        note("reportFailure " + text);
    }

protected:
    RecordingFace(int clientWidth, int clientHeight)
        : frameNow{0, 0, clientWidth + 8, clientHeight + 28} {}
    void note(std::string request) { requests.push_back(std::move(request)); }
};

class RecordingMainFace : public RecordingFace<forms::MainWindowFace> {
public:
    RecordingMainFace() : RecordingFace(398, 146) {}
    void coverClientWithPicture() override { note("coverClientWithPicture"); }
    void showPicture(platform::Raster picture) override {
        note("showPicture " + std::to_string(picture.width) + "x" + std::to_string(picture.height));
    }
    void setBanner(const std::string& text) override { note("setBanner " + text); }
};

class RecordingLookupFace : public RecordingFace<forms::LookupWindowFace> {
public:
    explicit RecordingLookupFace(const forms::LookupWindowEvents& window)
        : RecordingFace(250, 253), window_(window) {}
    void setTexts(const forms::DirectionTexts& texts) override {
        note("setTexts " + texts.caption + " | " + texts.prompt + " | " + texts.meaningHeading);
    }
    void setQuery(const std::string& text) override { note("setQuery '" + text + "'"); }
    // What the view shows as one line: results (the selected one in brackets), meaning view,
    // meaning box.
    void showView(bool resultsChanged) override {
        std::string shown = resultsChanged ? "showView new [" : "showView [";
        for (int i = 0; i < window_.rowCount(forms::LookupWindowEvents::List::results); ++i) {
            if (i > 0) shown += ",";
            const std::string row = window_.rowText(forms::LookupWindowEvents::List::results, i);
            shown += i == window_.selectedResult() ? "(" + row + ")" : row;
        }
        shown += "] [";
        for (int i = 0; i < window_.rowCount(forms::LookupWindowEvents::List::meaning); ++i) {
            shown += window_.rowText(forms::LookupWindowEvents::List::meaning, i);
        }
        note(shown + "] '" + window_.meaningBox() + "'");
        // The empty list's area, apart: most steps show none, and their lines stay as they were.
        std::string area = window_.emptyListHeading();
        for (int i = 0; i < static_cast<int>(window_.suggestions().size()); ++i) {
            const std::string& suggestion = window_.suggestions()[static_cast<size_t>(i)];
            area += (i == 0 ? " " : ",") +
                    (i == window_.pickedSuggestion() ? "(" + suggestion + ")" : suggestion);
        }
        emptyList.push_back(area);
    }
    // What the empty result list's area showed at each showView: the heading, then the
    // suggestions (the picked one in brackets); "" when it showed nothing.
    std::vector<std::string> emptyList;
    void showInFront() override { note("showInFront"); }
    void hide() override { note("hide"); }

private:
    const forms::LookupWindowEvents& window_;
};

// Makes the recording faces and keeps a hold on them for the test.
class RecordingToolkit : public forms::Toolkit {
public:
    std::unique_ptr<forms::MainWindowFace> mainWindowFace(forms::MainWindowEvents&) const override {
        auto face = std::make_unique<RecordingMainFace>();
        main = face.get();
        return face;
    }
    std::unique_ptr<forms::LookupWindowFace> lookupWindowFace(
        forms::LookupWindowEvents& window) const override {
        auto face = std::make_unique<RecordingLookupFace>(window);
        lookup = face.get();
        return face;
    }

    // Failures before any window is made.
    void reportFailure(const std::string& text) const override { failures.push_back(text); }

    mutable std::vector<std::string> failures;
    mutable RecordingMainFace* main = nullptr;
    mutable RecordingLookupFace* lookup = nullptr;
};

}  // namespace test_support
