#pragma once
#include <windows.h>
#include <oleacc.h>
#include <oleidl.h>

#include <vector>

#include "vcl/Accessible.h"

namespace vcl {

// A windowed control as a screen reader sees it (IAccessible). Its windowless children
// (labels, pictures) are its simple elements, child ids 1, 2, ... in reading order;
// windowed children are objects of their own, reached through get_accChild. Only shown
// children with a role are listed. What each control says comes from its
// GetAccessibleInfo.
//
// Its window (IOleWindow) is the control's own: that is how a screen reader finds the
// window to type into.
//
// Screen readers call it from their own process through the thread's message loop (a
// single-threaded apartment), so every call runs on the control's own thread. Once the
// control is gone (Detach) every call fails.
class TAccessibleObject final : public IAccessible, public IOleWindow {
 public:
  explicit TAccessibleObject(TWinControl* control) : FControl(control) {}
  TAccessibleObject(const TAccessibleObject&) = delete;
  TAccessibleObject& operator=(const TAccessibleObject&) = delete;

  void Detach() { FControl = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: the properties are reached through IAccessible's own methods only.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

  // IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~TAccessibleObject() = default;

  // The control that a child id names: this control for CHILDID_SELF, a listed child for
  // 1, 2, ...; nullptr for anything else.
  TControl* ControlOf(const VARIANT& child, const std::vector<TControl*>& children) const;
  // The same, after the checks every method makes; the HRESULT to give back otherwise.
  HRESULT Find(const VARIANT& child, TControl*& control, TAccessibleInfo& info) const;
  // A listed child as a screen reader addresses it: its own object when it has a window,
  // else its child id.
  void ChildVariant(TControl* control, LONG id, VARIANT& result) const;

  LONG FReferences = 1;
  TWinControl* FControl;
};

}  // namespace vcl
