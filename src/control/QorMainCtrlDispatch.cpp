/*
 * Maps the control's members to and from dispatch identifiers and names through one table, and
 * turns a call by identifier with Variant arguments into a direct call on IQorMainCtrl.
 * invokeQorMainCtrl finds the member by identifier, checks the argument count against its
 * parameter list, converts every argument through Arguments, and only then switches on the
 * identifier to call the method. The table stands in identifier order, which qorMainCtrlMembers
 * hands out as it is, and both lookups scan it from the start.
 */
#include "control/QorMainCtrlDispatch.h"

#include <optional>

namespace {

using P = QorMainCtrlMember;
namespace Id = QorMainCtrlDispId;

// Built once, on the first call, and kept for the program's life, so the pointers the lookups
// return and the span of qorMainCtrlMembers stay valid. The entries stand in identifier order, 1
// to 37, and each parameter list is what invokeQorMainCtrl checks the count and types of the
// arguments against.
const std::vector<QorMainCtrlMember>& members() {
    static const std::vector<QorMainCtrlMember> table = {
        {Id::InitIdeQOR, "InitIdeQOR", {}},
        {Id::InitIdeVc5, "InitIdeVc5", {P::Unknown, P::Int32, P::Int32}},
        {Id::InitIdeVc6, "InitIdeVc6", {P::Unknown, P::Int32, P::Int32}},
        {Id::InitIdeVSNET70, "InitIdeVSNET70", {P::Unknown, P::Unknown, P::Unknown, P::UInt32}},
        {Id::InitIdeVSNET71, "InitIdeVSNET71", {P::Unknown, P::Unknown, P::Unknown, P::UInt32}},
        {Id::InitIdeVSNET80, "InitIdeVSNET80", {P::Unknown, P::Unknown, P::Unknown, P::UInt32}},
        {Id::OnVc6WorkspaceOpenClose, "OnVc6WorkspaceOpenClose", {P::String}},
        {Id::OnVc6BuildStarting, "OnVc6BuildStarting", {}},
        {Id::OnVc6BuildFinished, "OnVc6BuildFinished", {}},
        {Id::OnVc6DocumentOpened, "OnVc6DocumentOpened", {P::String}},
        {Id::OnVc6DocumentClosed, "OnVc6DocumentClosed", {P::String}},
        {Id::OnVc6WindowActivated, "OnVc6WindowActivated", {P::String}},
        {Id::ReparseFile, "ReparseFile", {P::String}},
        {Id::ActivateQorInplaceMenu, "ActivateQorInplaceMenu", {}},
        {Id::OpenInFilter, "OpenInFilter", {}},
        {Id::OpenInTree, "OpenInTree", {}},
        {Id::BrowseSymbol, "BrowseSymbol", {P::String}},
        {Id::GotoNextAssociatedFile, "GotoNextAssociatedFile", {P::String}},
        {Id::GotoNextAssociatedSymbol, "GotoNextAssociatedSymbol", {P::String, P::Int32, P::Int32}},
        {Id::SelectLocalView, "SelectLocalView", {}},
        {Id::OpenClipboardTemporarily, "OpenClipboardTemporarily", {}},
        {Id::SelectSolutionView, "SelectSolutionView", {}},
        {Id::SelectUnmanagedLibraryView, "SelectUnmanagedLibraryView", {}},
        {Id::SelectHierarchyView, "SelectHierarchyView", {}},
        {Id::SelectClipboardView, "SelectClipboardView", {}},
        {Id::SelectNextView, "SelectNextView", {}},
        {Id::SelectPrevView, "SelectPrevView", {}},
        {Id::ClearFilterText, "ClearFilterText", {}},
        {Id::GenerateMethodBodies, "GenerateMethodBodies", {P::String}},
        {Id::PanelNavigateForward, "PanelNavigateForward", {}},
        {Id::PanelNavigateBack, "PanelNavigateBack", {}},
        {Id::GotoPrevTreeSymbol, "GotoPrevTreeSymbol", {}},
        {Id::GotoNextTreeSymbol, "GotoNextTreeSymbol", {}},
        {Id::GoForwardEditorHistory, "GoForwardEditorHistory", {}},
        {Id::GoBackEditorHistory, "GoBackEditorHistory", {}},
        {Id::OpenInFilterWithText, "OpenInFilterWithText", {P::String}},
        {Id::SelectLocalViewWithText, "SelectLocalViewWithText", {P::String}},
    };
    return table;
}

// Only A to Z change; every other code unit, non-ASCII letters included, is compared exactly.
char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Lengths are compared first, so a name of another length fails without a scan; the table's names
// are ASCII, so widening each byte of `b` to char16_t keeps its value. For example, u"reparsefile"
// matches "ReparseFile".
bool sameName(std::u16string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(static_cast<char16_t>(b[i])))
            return false;
    return true;
}

// The arguments of one call, checked against the member's parameters.
class Arguments {
public:
    // Holds only a view of the caller's arguments, so it must not outlive the span. Each accessor
    // gives a placeholder value on a mismatch and clears ok_ instead of failing at once, so a
    // caller can convert every argument and then check ok() a single time.
    explicit Arguments(std::span<const Variant> args) : args_(args) {}

    bool ok() const { return ok_; }
    // Only a string Variant is taken; on a mismatch the reference is to empty_, a member, so it
    // stays valid for as long as this object does.
    const std::u16string& string(size_t i) {
        if (const std::u16string* s = args_[i].asString())
            return *s;
        ok_ = false;
        return empty_;
    }
    // An unsigned value is also taken, converted modulo 2^32, so 4294967295 becomes -1.
    int32_t int32(size_t i) {
        if (const int32_t* v = args_[i].asInt32())
            return *v;
        if (const uint32_t* v = args_[i].asUInt32())
            return static_cast<int32_t>(*v);
        ok_ = false;
        return 0;
    }
    // A signed value is taken only when it is zero or more, so -1 is a mismatch, not 4294967295.
    uint32_t uint32(size_t i) {
        if (const uint32_t* v = args_[i].asUInt32())
            return *v;
        if (const int32_t* v = args_[i].asInt32(); v && *v >= 0)
            return static_cast<uint32_t>(*v);
        ok_ = false;
        return 0;
    }
    // An Empty Variant stands for a null interface and leaves ok_ true; any other type that is not
    // an interface is a mismatch and also yields null.
    IUnknown* unknown(size_t i) {
        if (IUnknown* const* p = args_[i].asUnknown())
            return *p;
        if (args_[i].type() == Variant::Empty)
            return nullptr;
        ok_ = false;
        return nullptr;
    }

private:
    std::span<const Variant> args_;
    bool ok_ = true;
    const std::u16string empty_;
};

} // namespace

std::span<const QorMainCtrlMember> qorMainCtrlMembers() {
    return members();
}

const QorMainCtrlMember* findQorMainCtrlMember(std::u16string_view name) {
    for (const QorMainCtrlMember& m : members())
        if (sameName(name, m.name))
            return &m;
    return nullptr;
}

const QorMainCtrlMember* findQorMainCtrlMember(DISPID id) {
    for (const QorMainCtrlMember& m : members())
        if (m.id == id)
            return &m;
    return nullptr;
}

HRESULT invokeQorMainCtrl(IQorMainCtrl& c, DISPID id, std::span<const Variant> args) {
    const QorMainCtrlMember* member = findQorMainCtrlMember(id);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    // The count must match exactly; no parameter is optional.
    if (args.size() != member->parameters.size())
        return DISP_E_BADPARAMCOUNT;
    // Every argument is converted before the call, so a mismatch calls nothing.
    Arguments a(args);
    // One slot per kind is enough: no member takes more than one string, two signed integers or
    // one unsigned integer, and interface parameters sit only at positions 0 to 2, the size of p.
    std::u16string text;
    int32_t n1 = 0, n2 = 0;
    uint32_t u = 0;
    IUnknown* p[3] = {};
    for (size_t i = 0; i < args.size(); ++i) {
        switch (member->parameters[i]) {
        case P::String:
            text = a.string(i);
            break;
        // In every member with signed parameters they sit at positions 1 and 2, so position 1
        // fills n1 and position 2 fills n2.
        case P::Int32:
            (i == 1 ? n1 : n2) = a.int32(i); // the row and column, or the two windows
            break;
        case P::UInt32:
            u = a.uint32(i);
            break;
        case P::Unknown:
            p[i] = a.unknown(i);
            break;
        }
    }
    // Checked once, after the loop: one failed conversion anywhere returns before any method runs,
    // even when the other arguments converted.
    if (!a.ok())
        return DISP_E_TYPEMISMATCH;
    // Each case passes the filled slots in the method's own parameter order; a member without
    // parameters leaves them unused.
    switch (id) {
    case Id::InitIdeQOR:
        return c.InitIdeQOR();
    case Id::InitIdeVc5:
        return c.InitIdeVc5(p[0], n1, n2);
    case Id::InitIdeVc6:
        return c.InitIdeVc6(p[0], n1, n2);
    case Id::InitIdeVSNET70:
        return c.InitIdeVSNET70(p[0], p[1], p[2], u);
    case Id::InitIdeVSNET71:
        return c.InitIdeVSNET71(p[0], p[1], p[2], u);
    case Id::InitIdeVSNET80:
        return c.InitIdeVSNET80(p[0], p[1], p[2], u);
    case Id::OnVc6WorkspaceOpenClose:
        return c.OnVc6WorkspaceOpenClose(text);
    case Id::OnVc6BuildStarting:
        return c.OnVc6BuildStarting();
    case Id::OnVc6BuildFinished:
        return c.OnVc6BuildFinished();
    case Id::OnVc6DocumentOpened:
        return c.OnVc6DocumentOpened(text);
    case Id::OnVc6DocumentClosed:
        return c.OnVc6DocumentClosed(text);
    case Id::OnVc6WindowActivated:
        return c.OnVc6WindowActivated(text);
    case Id::ReparseFile:
        return c.ReparseFile(text);
    case Id::ActivateQorInplaceMenu:
        return c.ActivateQorInplaceMenu();
    case Id::OpenInFilter:
        return c.OpenInFilter();
    case Id::OpenInTree:
        return c.OpenInTree();
    case Id::BrowseSymbol:
        return c.BrowseSymbol(text);
    case Id::GotoNextAssociatedFile:
        return c.GotoNextAssociatedFile(text);
    case Id::GotoNextAssociatedSymbol:
        return c.GotoNextAssociatedSymbol(text, n1, n2);
    case Id::SelectLocalView:
        return c.SelectLocalView();
    case Id::OpenClipboardTemporarily:
        return c.OpenClipboardTemporarily();
    case Id::SelectSolutionView:
        return c.SelectSolutionView();
    case Id::SelectUnmanagedLibraryView:
        return c.SelectUnmanagedLibraryView();
    case Id::SelectHierarchyView:
        return c.SelectHierarchyView();
    case Id::SelectClipboardView:
        return c.SelectClipboardView();
    case Id::SelectNextView:
        return c.SelectNextView();
    case Id::SelectPrevView:
        return c.SelectPrevView();
    case Id::ClearFilterText:
        return c.ClearFilterText();
    case Id::GenerateMethodBodies:
        return c.GenerateMethodBodies(text);
    case Id::PanelNavigateForward:
        return c.PanelNavigateForward();
    case Id::PanelNavigateBack:
        return c.PanelNavigateBack();
    case Id::GotoPrevTreeSymbol:
        return c.GotoPrevTreeSymbol();
    case Id::GotoNextTreeSymbol:
        return c.GotoNextTreeSymbol();
    case Id::GoForwardEditorHistory:
        return c.GoForwardEditorHistory();
    case Id::GoBackEditorHistory:
        return c.GoBackEditorHistory();
    case Id::OpenInFilterWithText:
        return c.OpenInFilterWithText(text);
    case Id::SelectLocalViewWithText:
        return c.SelectLocalViewWithText(text);
    }
    // Reached only by an identifier the table lists but no case above handles.
    return DISP_E_MEMBERNOTFOUND;
}
