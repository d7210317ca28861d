// What the Windows program asks the system to tell screen readers. Wine can
// show none of it: its Dynamic Annotation service takes nothing (E_NOTIMPL)
// and it gives no accessible object of a window to read names from. So the
// test checks what the program asks: the label that names the command box,
// and the annotations, taken by a recording service registered for this
// process under the system's class identifier.

#include "adapters/win32/win32_com.h"
#include "adapters/win32/win32_console_window.h"
#include "adapters/win32/win32_launch_editor.h"
#include "adapters/win32/win32_text.h"
#include "support/win32_console_fixture.h"

#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

struct Annotation {
    HWND control;
    DWORD object;
    DWORD child;
    MSAAPROPID property;
    std::wstring text;
};

// The service as a screen reader's side of the system would take the
// annotations: only SetHwndPropStr is answered.
class RecordingPropServices final : public IAccPropServices, public IClassFactory {
public:
    std::vector<Annotation> annotations;

    HRESULT WINAPI QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IAccPropServices) {
            *object = static_cast<IAccPropServices*>(this);
        } else if (id == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    // The test owns it.
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }

    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID id, void** object) override {
        return outer != nullptr ? CLASS_E_NOAGGREGATION : QueryInterface(id, object);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

    HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD idObject, DWORD idChild, MSAAPROPID idProp,
                                  LPCWSTR str) override {
        annotations.push_back({hwnd, idObject, idChild, idProp, str});
        return S_OK;
    }

    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHwndProps(HWND, DWORD, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override {
        return E_NOTIMPL;
    }
};

class AccessibilityTest : public ::testing::Test {
protected:
    AccessibilityTest() {
        registered_ = SUCCEEDED(
            CoRegisterClassObject(CLSID_AccPropServices, static_cast<IClassFactory*>(&services),
                                  CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_));
    }
    ~AccessibilityTest() override {
        if (registered_) {
            CoRevokeClassObject(cookie_);
        }
        PumpMessages();
    }

    // The one annotation made, of the control's own object, holding `text`.
    void ExpectAnnotation(HWND control, const MSAAPROPID& property, std::wstring_view text) {
        ASSERT_TRUE(registered_);
        ASSERT_EQ(services.annotations.size(), 1u);
        const Annotation& annotation = services.annotations.front();
        EXPECT_EQ(annotation.control, control);
        EXPECT_EQ(annotation.object, static_cast<DWORD>(OBJID_CLIENT));
        EXPECT_EQ(annotation.child, static_cast<DWORD>(CHILDID_SELF));
        EXPECT_TRUE(annotation.property == property);
        EXPECT_NE(annotation.text.find(text), std::wstring::npos)
            << win32::Utf8FromWide(annotation.text);
    }

    win32::ComApartment com_;
    RecordingPropServices services;

private:
    DWORD cookie_ = 0;
    bool registered_ = false;
};

// The box is named by the hidden label just before it, which Windows reads
// as its name, and annotated with what Enter does; the window is named by
// its caption.
TEST_F(AccessibilityTest, TheConsoleNamesItsBoxAndSaysWhatEnterDoes) {
    win32::Win32ConsoleWindow console(GetModuleHandleW(nullptr), nullptr);
    EXPECT_EQ(WindowText(console.Window()), L"Brindlecot");
    HWND box = console.CommandBoxWindow();
    HWND label = GetWindow(box, GW_HWNDPREV);
    ASSERT_NE(label, nullptr);
    wchar_t className[16] = {};
    GetClassNameW(label, className, 16);
    EXPECT_STREQ(className, L"Static");
    EXPECT_EQ(WindowText(label), L"Command");
    EXPECT_FALSE(GetWindowLongPtrW(label, GWL_STYLE) & WS_VISIBLE) << "never shown";
    ExpectAnnotation(box, PROPID_ACC_DESCRIPTION, L"press Enter to run it");
}

TEST_F(AccessibilityTest, TheLaunchEditorNamesItsBrowseButton) {
    win32::Win32ConsoleWindow console(GetModuleHandleW(nullptr), nullptr);
    services.annotations.clear();
    win32::Win32LaunchEditor editor(GetModuleHandleW(nullptr), console.Window());
    editor.NameBox(); // the dialog is made when first wanted
    HWND browse = editor.Control(win32::Win32LaunchEditor::kBrowseButton);
    EXPECT_EQ(WindowText(browse), L"...");
    ExpectAnnotation(browse, PROPID_ACC_NAME, L"Browse");
}

} // namespace
} // namespace brindlecot::test
