/*
 * Builds the main form, then the lookup form placed from its frame, and tears them down in
 * reverse, clearing each global pointer before its form is destroyed.
 */
#include "forms/application.h"

#include "forms/Unit1.h"
#include "forms/Unit2.h"

namespace forms {

Windows::Windows(const std::string& folder, const Toolkit& toolkit,
                 const std::function<void()>& showMain)
    : main_(std::make_unique<TForm1>(folder, toolkit)) {
    Form1 = main_.get();
    main_->create();
    if (showMain) showMain();
    lookup_ = std::make_unique<TForm2>(folder, toolkit);
    Form2 = lookup_.get();
    lookup_->create(main_->face().frame().topLeft());
}

Windows::~Windows() {
    Form2 = nullptr;
    lookup_.reset();
    Form1 = nullptr;
    main_.reset();
}

}  // namespace forms
