#include "control/QorMainCtrlDispatch.h"

#include <optional>

namespace {

using P = QorMainCtrlMember;

const std::vector<QorMainCtrlMember>& members() {
    static const std::vector<QorMainCtrlMember> table = {
        {1, "InitIdeQOR", {}},
        {2, "InitIdeVc5", {P::Unknown, P::Int32, P::Int32}},
        {3, "InitIdeVc6", {P::Unknown, P::Int32, P::Int32}},
        {4, "InitIdeVSNET70", {P::Unknown, P::Unknown, P::Unknown, P::UInt32}},
        {5, "InitIdeVSNET71", {P::Unknown, P::Unknown, P::Unknown, P::UInt32}},
        {6, "InitIdeVSNET80", {P::Unknown, P::Unknown, P::Unknown, P::UInt32}},
        {7, "OnVc6WorkspaceOpenClose", {P::String}},
        {8, "OnVc6BuildStarting", {}},
        {9, "OnVc6BuildFinished", {}},
        {10, "OnVc6DocumentOpened", {P::String}},
        {11, "OnVc6DocumentClosed", {P::String}},
        {12, "OnVc6WindowActivated", {P::String}},
        {13, "ReparseFile", {P::String}},
        {14, "ActivateQorInplaceMenu", {}},
        {15, "OpenInFilter", {}},
        {16, "OpenInTree", {}},
        {17, "BrowseSymbol", {P::String}},
        {18, "GotoNextAssociatedFile", {P::String}},
        {19, "GotoNextAssociatedSymbol", {P::String, P::Int32, P::Int32}},
        {20, "SelectLocalView", {}},
        {21, "OpenClipboardTemporarily", {}},
        {22, "SelectSolutionView", {}},
        {23, "SelectUnmanagedLibraryView", {}},
        {24, "SelectHierarchyView", {}},
        {25, "SelectClipboardView", {}},
        {26, "SelectNextView", {}},
        {27, "SelectPrevView", {}},
        {28, "ClearFilterText", {}},
        {29, "GenerateMethodBodies", {P::String}},
        {30, "PanelNavigateForward", {}},
        {31, "PanelNavigateBack", {}},
        {32, "GotoPrevTreeSymbol", {}},
        {33, "GotoNextTreeSymbol", {}},
        {34, "GoForwardEditorHistory", {}},
        {35, "GoBackEditorHistory", {}},
        {36, "OpenInFilterWithText", {P::String}},
        {37, "SelectLocalViewWithText", {P::String}},
    };
    return table;
}

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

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
    explicit Arguments(std::span<const Variant> args) : args_(args) {}

    bool ok() const { return ok_; }
    const std::u16string& string(size_t i) {
        if (const std::u16string* s = args_[i].asString())
            return *s;
        ok_ = false;
        return empty_;
    }
    int32_t int32(size_t i) {
        if (const int32_t* v = args_[i].asInt32())
            return *v;
        if (const uint32_t* v = args_[i].asUInt32())
            return static_cast<int32_t>(*v);
        ok_ = false;
        return 0;
    }
    uint32_t uint32(size_t i) {
        if (const uint32_t* v = args_[i].asUInt32())
            return *v;
        if (const int32_t* v = args_[i].asInt32(); v && *v >= 0)
            return static_cast<uint32_t>(*v);
        ok_ = false;
        return 0;
    }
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
    const auto& table = members();
    return id >= 1 && id <= static_cast<DISPID>(table.size()) ? &table[static_cast<size_t>(id - 1)]
                                                              : nullptr;
}

HRESULT invokeQorMainCtrl(IQorMainCtrl& c, DISPID id, std::span<const Variant> args) {
    const QorMainCtrlMember* member = findQorMainCtrlMember(id);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    if (args.size() != member->parameters.size())
        return DISP_E_BADPARAMCOUNT;
    // Every argument is converted before the call, so a mismatch calls nothing.
    Arguments a(args);
    std::u16string text;
    int32_t n1 = 0, n2 = 0;
    uint32_t u = 0;
    IUnknown* p[3] = {};
    for (size_t i = 0; i < args.size(); ++i) {
        switch (member->parameters[i]) {
        case P::String:
            text = a.string(i);
            break;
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
    if (!a.ok())
        return DISP_E_TYPEMISMATCH;
    switch (id) {
    case 1:
        return c.InitIdeQOR();
    case 2:
        return c.InitIdeVc5(p[0], n1, n2);
    case 3:
        return c.InitIdeVc6(p[0], n1, n2);
    case 4:
        return c.InitIdeVSNET70(p[0], p[1], p[2], u);
    case 5:
        return c.InitIdeVSNET71(p[0], p[1], p[2], u);
    case 6:
        return c.InitIdeVSNET80(p[0], p[1], p[2], u);
    case 7:
        return c.OnVc6WorkspaceOpenClose(text);
    case 8:
        return c.OnVc6BuildStarting();
    case 9:
        return c.OnVc6BuildFinished();
    case 10:
        return c.OnVc6DocumentOpened(text);
    case 11:
        return c.OnVc6DocumentClosed(text);
    case 12:
        return c.OnVc6WindowActivated(text);
    case 13:
        return c.ReparseFile(text);
    case 14:
        return c.ActivateQorInplaceMenu();
    case 15:
        return c.OpenInFilter();
    case 16:
        return c.OpenInTree();
    case 17:
        return c.BrowseSymbol(text);
    case 18:
        return c.GotoNextAssociatedFile(text);
    case 19:
        return c.GotoNextAssociatedSymbol(text, n1, n2);
    case 20:
        return c.SelectLocalView();
    case 21:
        return c.OpenClipboardTemporarily();
    case 22:
        return c.SelectSolutionView();
    case 23:
        return c.SelectUnmanagedLibraryView();
    case 24:
        return c.SelectHierarchyView();
    case 25:
        return c.SelectClipboardView();
    case 26:
        return c.SelectNextView();
    case 27:
        return c.SelectPrevView();
    case 28:
        return c.ClearFilterText();
    case 29:
        return c.GenerateMethodBodies(text);
    case 30:
        return c.PanelNavigateForward();
    case 31:
        return c.PanelNavigateBack();
    case 32:
        return c.GotoPrevTreeSymbol();
    case 33:
        return c.GotoNextTreeSymbol();
    case 34:
        return c.GoForwardEditorHistory();
    case 35:
        return c.GoBackEditorHistory();
    case 36:
        return c.OpenInFilterWithText(text);
    case 37:
        return c.SelectLocalViewWithText(text);
    }
    return DISP_E_MEMBERNOTFOUND;
}
