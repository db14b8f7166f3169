// IQorMainCtrl: the contract between the control (the QorCtrl library) and
// its hosts. A dual interface: its methods are both virtual functions, in
// the order below after those of IDispatch, and dispatch members whose
// identifiers count from 1 in the same order (QorMainCtrlDispatch.h).
//
// A host creates the control by the ProgID "QorCtrl.QorMainCtrl" through
// the library's factory, asks for this interface by its identifier and calls
// exactly one InitIde... method first; every other method finds no IDE
// adapter before that. Texts are automation strings (UTF-16) owned by the
// caller, window handles 32-bit integers, environment objects interface
// pointers the adapter keeps its own references to. Every method returns
// S_OK, or E_FAIL where its comment says so; none throws.
#pragma once

#include "platform/com/Dispatch.h"

#include <string>

inline constexpr GUID LIBID_QorCtrl = makeGuid("{1F8B3C64-9D2A-4E75-B0C6-3A5E7D21F489}");
inline constexpr CLSID CLSID_QorMainCtrl = makeGuid("{5D1E7A20-4C3B-4F86-9A21-0B7C3E9D4F12}");
inline constexpr const char* kQorMainCtrlProgId = "QorCtrl.QorMainCtrl";

class IQorMainCtrl : public IDispatch {
public:
    static constexpr IID iid = makeGuid("{7A42C915-2E6D-4B10-8F3A-6C1D9E0B2A57}");

    // --- choosing the IDE (exactly one, first) ---
    // The standalone program: its adapter, toolbar and icon strip, "E&xit" kept.
    virtual HRESULT InitIdeQOR() = 0;
    // Visual C++ 5 and 6: the application object, the editor and status-bar windows.
    virtual HRESULT InitIdeVc5(IUnknown* devEnv, int32_t msdevEditorHwndAsLong,
                               int32_t msdevStatusBarHwndAsLong) = 0;
    virtual HRESULT InitIdeVc6(IUnknown* devEnv, int32_t msdevEditorHwndAsLong,
                               int32_t msdevStatusBarHwndAsLong) = 0;
    // Visual Studio .NET 2002, 2003 and 2005: the application object, the
    // add-in instance and the panel's tool window; 1 on the first start after
    // installation.
    virtual HRESULT InitIdeVSNET70(IUnknown* devEnv, IUnknown* vsnetAddinInstance,
                                   IUnknown* qorToolwindow, uint32_t isFirstTimeInit) = 0;
    virtual HRESULT InitIdeVSNET71(IUnknown* devEnv, IUnknown* vsnetAddinInstance,
                                   IUnknown* qorToolwindow, uint32_t isFirstTimeInit) = 0;
    virtual HRESULT InitIdeVSNET80(IUnknown* devEnv, IUnknown* vsnetAddinInstance,
                                   IUnknown* qorToolwindow, uint32_t isFirstTimeInit) = 0;

    // --- Visual C++ 6 events (E_FAIL under any other host) ---
    virtual HRESULT OnVc6WorkspaceOpenClose(const std::u16string& workspacePath) = 0;
    virtual HRESULT OnVc6BuildStarting() = 0;
    virtual HRESULT OnVc6BuildFinished() = 0;
    virtual HRESULT OnVc6DocumentOpened(const std::u16string& documentPathName) = 0;
    virtual HRESULT OnVc6DocumentClosed(const std::u16string& documentPathName) = 0;
    virtual HRESULT OnVc6WindowActivated(const std::u16string& documentPathName) = 0;

    // --- commands ---
    virtual HRESULT ReparseFile(const std::u16string& filePath) = 0;
    virtual HRESULT ActivateQorInplaceMenu() = 0;
    virtual HRESULT OpenInFilter() = 0;
    virtual HRESULT OpenInTree() = 0;
    virtual HRESULT BrowseSymbol(const std::u16string& symbol) = 0;
    virtual HRESULT GotoNextAssociatedFile(const std::u16string& fileName) = 0;
    virtual HRESULT GotoNextAssociatedSymbol(const std::u16string& fileName, int32_t row,
                                             int32_t col) = 0;
    virtual HRESULT SelectLocalView() = 0;
    virtual HRESULT OpenClipboardTemporarily() = 0;
    virtual HRESULT SelectSolutionView() = 0;
    virtual HRESULT SelectUnmanagedLibraryView() = 0;
    virtual HRESULT SelectHierarchyView() = 0;
    virtual HRESULT SelectClipboardView() = 0;
    virtual HRESULT SelectNextView() = 0;
    virtual HRESULT SelectPrevView() = 0;
    virtual HRESULT ClearFilterText() = 0;
    virtual HRESULT GenerateMethodBodies(const std::u16string& fileName) = 0;
    virtual HRESULT PanelNavigateForward() = 0;
    virtual HRESULT PanelNavigateBack() = 0;
    virtual HRESULT GotoPrevTreeSymbol() = 0;
    virtual HRESULT GotoNextTreeSymbol() = 0;
    virtual HRESULT GoForwardEditorHistory() = 0;
    virtual HRESULT GoBackEditorHistory() = 0;
    virtual HRESULT OpenInFilterWithText(const std::u16string& text) = 0;
    virtual HRESULT SelectLocalViewWithText(const std::u16string& text) = 0;

protected:
    ~IQorMainCtrl() = default;
};
