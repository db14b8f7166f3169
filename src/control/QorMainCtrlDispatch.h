// The dispatch side of IQorMainCtrl: its 37 members by name and identifier,
// their parameters, and a call of one by identifier with Variant arguments.
//
//   const QorMainCtrlMember* m = findQorMainCtrlMember(u"gotonextassociatedsymbol");
//   // m->id == QorMainCtrlDispId::GotoNextAssociatedSymbol (19),
//   // m->parameters == {String, Int32, Int32}
//   invokeQorMainCtrl(ctrl, m->id, {Variant(u"/src/a.cpp"), Variant(12), Variant(1)});
#pragma once

#include "control/IQorMainCtrl.h"

#include <span>
#include <string_view>
#include <vector>

// The dispatch identifiers of the members: from 1, in the interface's order.
// Hosts call by these numbers, so they never change.
namespace QorMainCtrlDispId {
enum : DISPID {
    InitIdeQOR = 1,
    InitIdeVc5,
    InitIdeVc6,
    InitIdeVSNET70,
    InitIdeVSNET71,
    InitIdeVSNET80,
    OnVc6WorkspaceOpenClose,
    OnVc6BuildStarting,
    OnVc6BuildFinished,
    OnVc6DocumentOpened,
    OnVc6DocumentClosed,
    OnVc6WindowActivated,
    ReparseFile,
    ActivateQorInplaceMenu,
    OpenInFilter,
    OpenInTree,
    BrowseSymbol,
    GotoNextAssociatedFile,
    GotoNextAssociatedSymbol,
    SelectLocalView,
    OpenClipboardTemporarily,
    SelectSolutionView,
    SelectUnmanagedLibraryView,
    SelectHierarchyView,
    SelectClipboardView,
    SelectNextView,
    SelectPrevView,
    ClearFilterText,
    GenerateMethodBodies,
    PanelNavigateForward,
    PanelNavigateBack,
    GotoPrevTreeSymbol,
    GotoNextTreeSymbol,
    GoForwardEditorHistory,
    GoBackEditorHistory,
    OpenInFilterWithText,
    SelectLocalViewWithText,
};
} // namespace QorMainCtrlDispId

struct QorMainCtrlMember {
    enum Parameter { String, Int32, UInt32, Unknown };

    DISPID id; // a QorMainCtrlDispId
    std::string_view name;
    std::vector<Parameter> parameters;
};

// Every member, in identifier order.
std::span<const QorMainCtrlMember> qorMainCtrlMembers();
// The member of that name (ASCII case ignored) or identifier; null for none.
const QorMainCtrlMember* findQorMainCtrlMember(std::u16string_view name);
const QorMainCtrlMember* findQorMainCtrlMember(DISPID id);

// Calls the member `id` of `ctrl`. Integer parameters take either integer
// type (a negative value for an unsigned one is a mismatch); interface
// parameters take an interface or nothing (null). The method's own result,
// or DISP_E_MEMBERNOTFOUND, DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH.
HRESULT invokeQorMainCtrl(IQorMainCtrl& ctrl, DISPID id, std::span<const Variant> args);
