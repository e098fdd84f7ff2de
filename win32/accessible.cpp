#include "win32/accessible.h"

#include <initguid.h>
// initguid.h first: the annotation service's identifiers are defined here.
#include <oleacc.h>

#include <string>

#include "win32/window.h"

namespace win32face {
namespace {

// The annotation service, made once for the thread's windows; nullptr where there is none.
IAccPropServices* annotations() {
    static IAccPropServices* const service = [] {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IAccPropServices* made = nullptr;
        if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
            return static_cast<IAccPropServices*>(nullptr);
        }
        return made;
    }();
    return service;
}

}  // namespace

void describe(HWND control, const char* utf8) {
    IAccPropServices* service = annotations();
    if (service == nullptr) return;
    const std::wstring text = wide(utf8);
    service->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            PROPID_ACC_DESCRIPTION, text.c_str());
}

}  // namespace win32face
